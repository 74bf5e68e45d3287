#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "shell/Dialogs.h"

namespace tarnwick::testing {

// Dialogs answered from a script: each question takes the next queued answer, and everything the
// windows show is recorded. File dialogs with nothing queued are cancelled; a confirmation with
// nothing queued is answered Yes; an input prompt with nothing queued is cancelled.
class ScriptedDialogs : public shell::Dialogs {
public:
    void setNextSaveFileName(const QString& path) { m_saveNames.push_back(path); }
    void setNextOpenFileNames(const QStringList& paths) { m_openNames.push_back(paths); }
    void setNextAnswer(bool yes) { m_answers.push_back(yes); }
    // A null QString cancels the prompt.
    void setNextText(const QString& text) { m_texts.push_back(text); }

    QString saveFileName(QWidget* parent, const shell::FileDialogRequest& request) override;
    QStringList openFileNames(QWidget* parent, const shell::FileDialogRequest& request) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void information(QWidget* /*parent*/, const QString& text) override { informations << text; }
    void message(QWidget* /*parent*/, const QString& text) override { messages << text; }
    void error(QWidget* /*parent*/, const QString& text) override { errors << text; }
    std::optional<QString> inputText(QWidget* parent, const QString& title, const QString& prompt,
                                     const QString& initialText, int maxLength) override;

    std::vector<shell::FileDialogRequest> fileRequests;
    QStringList questions;
    QStringList informations;
    QStringList messages;
    QStringList errors;
    QStringList prompts; // title, then initial text, per prompt

private:
    std::deque<QString> m_saveNames;
    std::deque<QStringList> m_openNames;
    std::deque<bool> m_answers;
    std::deque<QString> m_texts;
};

} // namespace tarnwick::testing
