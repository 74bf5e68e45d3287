#pragma once

#include <QPlainTextEdit>
#include <optional>

namespace tarnwick::shell {

// The keyword list editor: one search per line, each line numbered in a margin as the start-row
// prompt counts them (the first line is 0), and the line a run is searching highlighted. The
// empty line after a final line break is no keyword line and has no number.
class KeywordEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit KeywordEditor(QWidget* parent = nullptr);

    // The number shown beside a line of the editor (0-based), empty for none.
    QString lineNumberText(int line) const;
    int lineNumberAreaWidth() const;

    // Highlights a keyword line (none: no highlight). The view follows it while the user is not
    // typing in the editor.
    void setLineInProgress(std::optional<int> line);
    std::optional<int> lineInProgress() const { return m_lineInProgress; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class NumberArea;
    void paintNumbers(QPaintEvent* event);
    void updateMargin();
    void updateHighlight();
    int keywordLineCount() const;

    NumberArea* m_numberArea = nullptr;
    std::optional<int> m_lineInProgress;
};

} // namespace tarnwick::shell
