#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace tarnwick::shell {

class Dialogs;

// The keyword list builder: pairs every product line with every search marker line and saves the
// built lines to a file. Created once at start-up and only shown and hidden afterwards, so the
// editors keep what the user typed for the whole session.
class KeywordBuilderDialog : public QDialog {
    Q_OBJECT
public:
    // programFolder: where the save dialog starts.
    KeywordBuilderDialog(Dialogs& dialogs, QString programFolder, QWidget* parent = nullptr);

    QPlainTextEdit* productEditor() const { return m_productEditor; }
    QPlainTextEdit* markerEditor() const { return m_markerEditor; }
    QPlainTextEdit* builtListEditor() const { return m_builtListEditor; }
    QToolButton* buildButton() const { return m_buildButton; } // 创建
    QToolButton* saveButton() const { return m_saveButton; }   // 保存

public slots:
    // Build: replaces the built list with every product line joined to every marker line.
    void build();
    // Save: writes the built list to a chosen file; the dialog stays open.
    void saveBuiltList();

private:
    QPlainTextEdit* makeEditor(const char* name, QRect geometry, const QString& text);
    QLabel* makeLabel(const QString& text, QPoint position);
    QToolButton* makeButton(const char* name, const QString& caption, QPoint position);

    QPlainTextEdit* m_productEditor = nullptr;   // product word list
    QPlainTextEdit* m_markerEditor = nullptr;    // search marker list
    QPlainTextEdit* m_builtListEditor = nullptr; // built keyword list
    QToolButton* m_buildButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    Dialogs& m_dialogs;
    QString m_programFolder;
};

} // namespace tarnwick::shell
