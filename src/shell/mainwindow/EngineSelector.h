#pragma once

#include <QComboBox>
#include <vector>

namespace tarnwick::shell {

// One entry of the engine selector: the engine's name and its base URL.
struct EngineChoice {
    QString name;
    QString baseUrl;
};

// The engine selector: an editable combo box whose entries name the engines. The engine of the
// next run is the one whose name or base URL the text is (any text may be typed; another text
// names no engine and is what the run takes as it stands). The field shows a named engine's base
// URL as its tooltip; the open list shows every base URL beside its name, as wide as it needs, and
// highlights the entry the text names, none when it names none. A text wider than the field is
// shown from its start, where the engine is named.
class EngineSelector : public QComboBox {
    Q_OBJECT
public:
    explicit EngineSelector(QWidget* parent = nullptr);

    // Replaces the entries; the first becomes the text.
    void setEngines(const std::vector<EngineChoice>& engines);

    // The text as the run and the checkpoint take it: the base URL of the engine the text names,
    // otherwise the text itself.
    QString engineText() const;
    // Shows an engine text: the name of the engine of that base URL (which becomes the current
    // entry), otherwise the text itself, from its start.
    void setText(const QString& text);
    // The entry the text names by its name or base URL, -1 when none.
    int namedEntry() const;

    void showPopup() override;
    // Wide enough for the longest name.
    QSize minimumSizeHint() const override;

    // The width the open list needs to show every entry whole.
    int listWidth() const;

private:
    void showTextFromStart();
    void textChanged(const QString& text);
};

} // namespace tarnwick::shell
