#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <optional>
#include <string>

#include "text/Error.h"

class QWidget;

namespace tarnwick::shell {

// The application title: message box captions and the tray hint ("『Tarnwick』 V2.5").
QString applicationTitle();

// What a file dialog shows. Filters are Qt name filters ("Text files(*.txt)").
struct FileDialogRequest {
    QString title;
    QStringList filters;
    QString defaultSuffix; // appended to a name typed without an extension
    QString directory;     // starting folder; empty for the dialog's own choice
    QString proposedName;  // file name proposed in the name field; empty for none
};

// The file dialogs and message boxes of the windows. Windows talk to this port only, so tests
// answer dialogs with a scripted implementation instead of clicking.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Save dialog that asks before overwriting; the chosen path, or empty when cancelled.
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // Open dialog with several existing files selectable; empty when cancelled.
    virtual QStringList openFileNames(QWidget* parent, const FileDialogRequest& request) = 0;

    // Question box with Yes and No; true only when the answer is Yes (Esc and the close box answer No).
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // Information box: caption "信息", information icon, button "确定".
    virtual void information(QWidget* parent, const QString& text) = 0;
    // Plain message box: the application title as caption, no icon, button "确定".
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Standard error box: error icon, the application title as caption, button "确定".
    virtual void error(QWidget* parent, const QString& text) = 0;

    // Modal one-line input: the entered text, or none when cancelled.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& prompt,
                                             const QString& initialText, int maxLength) = 0;
};

// Shows an error that escaped a command: the GBK message with the full stop rule applied.
void showErrorMessage(Dialogs& dialogs, QWidget* parent, const std::string& gbkMessage);

// Runs a window command. An error that escapes it, exhausted memory included, ends the command and
// is shown in the standard error box; the program goes on (an exception must not reach Qt's event
// loop, which would end the program with the user's unsaved work).
template <typename Command> void runCommand(Dialogs& dialogs, QWidget* parent, Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        showErrorMessage(dialogs, parent, failureMessage(error));
    }
}

// The real dialogs.
class QtDialogs : public Dialogs {
public:
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    QStringList openFileNames(QWidget* parent, const FileDialogRequest& request) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& prompt,
                                     const QString& initialText, int maxLength) override;
};

} // namespace tarnwick::shell
