#include "shell/KeywordBuilderDialog.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

#include "shell/Dialogs.h"
#include "shell/QtText.h"
#include "text/Lines.h"
#include "tools/KeywordBuilder.h"

namespace tarnwick::shell {

namespace {

// An editor's lines, GBK, each cut to the editor line cap.
std::vector<std::string> editorLines(const QPlainTextEdit& editor) {
    return text::splitEditorLines(toGbk(editor.toPlainText()));
}

} // namespace

KeywordBuilderDialog::KeywordBuilderDialog(Dialogs& dialogs, QString programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_dialogs(dialogs), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("keywordBuilder"));
    setWindowTitle(QStringLiteral("创建关键词列表文件"));
    setModal(true);
    // Outer 318 x 263 with the title bar and borders.
    setFixedSize(310, 236);

    makeLabel(QStringLiteral("产品分类词语"), {40, 8});
    makeLabel(QStringLiteral("定向搜索标志"), {200, 8});
    makeLabel(QStringLiteral("生成搜索关键词列表文件内容"), {72, 104});
    m_productEditor =
        makeEditor("productEditor", {8, 24, 137, 65}, QStringLiteral("广州 服装\n广州 服饰\n广州 制衣\n广州 时装"));
    m_markerEditor = makeEditor("markerEditor", {168, 24, 137, 65}, QStringLiteral("传真:\nFAX:"));
    m_builtListEditor = makeEditor("builtListEditor", {8, 120, 297, 73}, QString());
    m_buildButton = makeButton("buildButton", QStringLiteral("创建"), {72, 204});
    m_buildButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    m_saveButton = makeButton("saveButton", QStringLiteral("保存"), {176, 204});
    m_saveButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    connect(m_buildButton, &QToolButton::clicked, this, &KeywordBuilderDialog::build);
    connect(m_saveButton, &QToolButton::clicked, this, &KeywordBuilderDialog::saveBuiltList);
}

QPlainTextEdit* KeywordBuilderDialog::makeEditor(const char* name, QRect geometry, const QString& text) {
    auto* editor = new QPlainTextEdit(this);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setGeometry(geometry);
    editor->setPlainText(text);
    return editor;
}

QLabel* KeywordBuilderDialog::makeLabel(const QString& text, QPoint position) {
    auto* label = new QLabel(text, this);
    label->move(position);
    label->adjustSize();
    return label;
}

QToolButton* KeywordBuilderDialog::makeButton(const char* name, const QString& caption, QPoint position) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setGeometry(position.x(), position.y(), 65, 25);
    return button;
}

// A list too large for memory is reported; the built list then keeps what it showed.
void KeywordBuilderDialog::build() {
    runCommand(m_dialogs, this, [this] {
        const std::string built = tools::buildKeywordText(editorLines(*m_productEditor), editorLines(*m_markerEditor));
        QString shown = fromGbk(built);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_builtListEditor->setPlainText(shown);
    });
}

// Each save proposes the same name in the program folder. The text is written as shown, lines
// separated by CR LF.
void KeywordBuilderDialog::saveBuiltList() {
    repaint();
    const QString path =
        m_dialogs.saveFileName(this, {QStringLiteral("生成搜索关键词列表文件"),
                                      {QStringLiteral("Text files(*.txt)"), QStringLiteral("All files(*.*)")},
                                      QStringLiteral("txt"),
                                      m_programFolder,
                                      QStringLiteral("搜索关键词列表文件.txt")});
    if (path.isEmpty()) {
        return;
    }
    runCommand(m_dialogs, this, [&] {
        QString content = m_builtListEditor->toPlainText();
        content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        tools::saveKeywordText(QFile::encodeName(path).toStdString(), toGbk(content));
    });
}

} // namespace tarnwick::shell
