#include "shell/mainwindow/KeywordEditor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace tarnwick::shell {

namespace {
constexpr int kNumberPadding = 4;
const QColor kLineInProgress(255, 240, 160);
} // namespace

class KeywordEditor::NumberArea : public QWidget {
public:
    explicit NumberArea(KeywordEditor& editor) : QWidget(&editor), m_editor(editor) {}
    QSize sizeHint() const override { return {m_editor.lineNumberAreaWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor.paintNumbers(event); }

private:
    KeywordEditor& m_editor;
};

KeywordEditor::KeywordEditor(QWidget* parent) : QPlainTextEdit(parent), m_numberArea(new NumberArea(*this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, &KeywordEditor::updateMargin);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &KeywordEditor::updateHighlight);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            m_numberArea->scroll(0, dy);
        } else {
            m_numberArea->update(0, rect.y(), m_numberArea->width(), rect.height());
        }
    });
    updateMargin();
}

// A final line break ends the last line; the empty block after it is no line of its own.
int KeywordEditor::keywordLineCount() const {
    const int blocks = blockCount();
    return document()->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

QString KeywordEditor::lineNumberText(int line) const {
    return line >= 0 && line < keywordLineCount() ? QString::number(line) : QString();
}

int KeywordEditor::lineNumberAreaWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, keywordLineCount() - 1)).size());
    return 2 * kNumberPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void KeywordEditor::updateMargin() {
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
    m_numberArea->update();
}

void KeywordEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_numberArea->setGeometry(area.left(), area.top(), lineNumberAreaWidth(), area.height());
}

void KeywordEditor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateMargin();
    }
}

void KeywordEditor::paintNumbers(QPaintEvent* event) {
    QPainter painter(m_numberArea);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.drawText(0, top, m_numberArea->width() - kNumberPadding, fontMetrics().height(), Qt::AlignRight,
                             lineNumberText(block.blockNumber()));
        }
        block = block.next();
        top += height;
    }
}

void KeywordEditor::setLineInProgress(std::optional<int> line) {
    m_lineInProgress = line;
    updateHighlight();
    if (line && !hasFocus()) {
        const QTextBlock block = document()->findBlockByNumber(*line);
        if (block.isValid()) {
            const QRectF shown = blockBoundingGeometry(block).translated(contentOffset());
            if (shown.top() < 0 || shown.bottom() > viewport()->height()) {
                verticalScrollBar()->setValue(block.firstLineNumber()); // a plain text edit scrolls by lines
            }
        }
    }
}

void KeywordEditor::updateHighlight() {
    QList<QTextEdit::ExtraSelection> selections;
    const QTextBlock block = m_lineInProgress ? document()->findBlockByNumber(*m_lineInProgress) : QTextBlock();
    if (block.isValid()) {
        QTextEdit::ExtraSelection line;
        line.format.setBackground(kLineInProgress);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = QTextCursor(block);
        selections << line;
    }
    setExtraSelections(selections);
}

} // namespace tarnwick::shell
