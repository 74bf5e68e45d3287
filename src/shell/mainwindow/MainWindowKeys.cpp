// The keyboard: each toolbar command has an access key (Alt and a letter), the commonest ones
// shortcuts of their own; the tooltips name them.
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>
#include <vector>

#include "shell/mainwindow/MainWindow.h"

namespace tarnwick::shell {

namespace {

struct CommandKeys {
    MainWindow::Command command;
    char accessKey;
    std::vector<QKeySequence> shortcuts;
    bool duringRunOnly; // the shortcuts act only while a run is going on
};

} // namespace

void MainWindow::buildShortcuts() {
    const CommandKeys commands[] = {
        {Command::Search, 'S', {QKeySequence(Qt::Key_F5)}, false},
        // Esc is too easily pressed to stop anything but a run.
        {Command::Stop, 'T', {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)}, true},
        {Command::Save, 'V', {QKeySequence(Qt::CTRL | Qt::Key_S)}, false},
        {Command::SaveProgress, 'P', {}, false},
        {Command::CreateKeywordList, 'C', {}, false},
        {Command::Merge, 'M', {}, false},
        {Command::HomePage, 'H', {}, false},
        {Command::About, 'A', {}, false},
        {Command::Exit, 'X', {QKeySequence(Qt::CTRL | Qt::Key_Q)}, false},
    };
    for (const CommandKeys& command : commands) {
        QToolButton* button = commandButton(command.command);
        QStringList names;
        for (const QKeySequence& keys : command.shortcuts) {
            auto* shortcut = new QShortcut(keys, this);
            if (command.duringRunOnly) {
                connect(shortcut, &QShortcut::activated, this, &MainWindow::stopWithKey);
            } else {
                connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
            }
            names << keys.toString(QKeySequence::NativeText);
        }
        const QKeySequence access(QStringLiteral("Alt+%1").arg(QLatin1Char(command.accessKey)));
        connect(new QShortcut(access, this), &QShortcut::activated, button, &QToolButton::click);
        names << access.toString(QKeySequence::NativeText);
        button->setToolTip(QStringLiteral("%1（%2）").arg(button->toolTip(), names.join(QStringLiteral("，"))));
    }
}

// A run is going on from Start until Stop or its end: Search is off and Stop on.
void MainWindow::stopWithKey() {
    if (!commandButton(Command::Search)->isEnabled() && commandButton(Command::Stop)->isEnabled()) {
        commandButton(Command::Stop)->click();
    }
}

} // namespace tarnwick::shell
