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
class TForm3 : public QDialog {
    Q_OBJECT
public:
    // programFolder: where the save dialog starts.
    TForm3(Dialogs& dialogs, QString programFolder, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;     // product word list
    QPlainTextEdit* Memo2 = nullptr;     // search marker list
    QPlainTextEdit* Memo3 = nullptr;     // built keyword list
    QToolButton* SpeedButton2 = nullptr; // 创建
    QToolButton* SpeedButton1 = nullptr; // 保存

public slots:
    // Build: replaces the built list with every product line joined to every marker line.
    void build();
    // Save: writes the built list to a chosen file; the dialog stays open.
    void saveBuiltList();

private:
    QPlainTextEdit* makeEditor(const char* name, QRect geometry, const QString& text);
    QLabel* makeLabel(const QString& text, QPoint position);
    QToolButton* makeButton(const char* name, const QString& caption, QPoint position);

    Dialogs& m_dialogs;
    QString m_programFolder;
};

} // namespace tarnwick::shell
