#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tarnwick::testing {

// Runs action on the modal dialog of that type as soon as it is shown (the dialog's own event loop
// delivers the timer that finds it).
template <typename Dialog> void whenShown(std::function<void(Dialog&)> action) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            action(*dialog);
        }
    });
    poll->start(10);
}

} // namespace tarnwick::testing
