#pragma once

#include <QComboBox>

namespace tarnwick::shell {

// The engine selector: an editable combo box whose text names the engine of the next run (any
// text may be typed; only an exact base URL names an engine). A base URL is wider than the field
// at the window's size, so the field shows its text from the start, where the engine is named;
// the list opens as wide as its widest entry, whatever entries it holds; and the entry the list
// highlights is the one the text names, none when it names none.
class EngineSelector : public QComboBox {
    Q_OBJECT
public:
    explicit EngineSelector(QWidget* parent = nullptr);

    // Sets the text, shown from its start; an entry of the same text becomes the current one.
    void setText(const QString& text);

    void showPopup() override;

    // The width the open list needs to show every entry whole.
    int listWidth() const;

private:
    void showTextFromStart();
};

} // namespace tarnwick::shell
