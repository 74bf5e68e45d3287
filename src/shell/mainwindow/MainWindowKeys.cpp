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
    QToolButton* TForm1::*button;
    char accessKey;
    std::vector<QKeySequence> shortcuts;
    bool duringRunOnly; // the shortcuts act only while a run is going on
};

} // namespace

void TForm1::buildShortcuts() {
    const CommandKeys commands[] = {
        {&TForm1::SpeedButton2, 'S', {QKeySequence(Qt::Key_F5)}, false},
        // Esc is too easily pressed to stop anything but a run.
        {&TForm1::SpeedButton3, 'T', {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)}, true},
        {&TForm1::SpeedButton5, 'V', {QKeySequence(Qt::CTRL | Qt::Key_S)}, false},
        {&TForm1::SpeedButton8, 'P', {}, false},
        {&TForm1::SpeedButton6, 'C', {}, false},
        {&TForm1::SpeedButton1, 'M', {}, false},
        {&TForm1::SpeedButton4, 'H', {}, false},
        {&TForm1::SpeedButton9, 'A', {}, false},
        {&TForm1::SpeedButton10, 'X', {QKeySequence(Qt::CTRL | Qt::Key_Q)}, false},
    };
    for (const CommandKeys& command : commands) {
        QToolButton* button = this->*command.button;
        QStringList names;
        for (const QKeySequence& keys : command.shortcuts) {
            auto* shortcut = new QShortcut(keys, this);
            if (command.duringRunOnly) {
                connect(shortcut, &QShortcut::activated, this, &TForm1::stopWithKey);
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
void TForm1::stopWithKey() {
    if (!SpeedButton2->isEnabled() && SpeedButton3->isEnabled()) {
        SpeedButton3->click();
    }
}

} // namespace tarnwick::shell
