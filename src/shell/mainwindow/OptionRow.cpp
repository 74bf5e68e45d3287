#include "shell/mainwindow/OptionRow.h"

#include <QResizeEvent>

namespace tarnwick::shell {

namespace {
constexpr int kRightMargin = 6;
}

OptionRow::OptionRow(QWidget* parent) : QFrame(parent) {}

void OptionRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (m_stretching != nullptr) {
        const int width =
            std::max(m_stretching->minimumWidth(), event->size().width() - m_stretching->x() - kRightMargin);
        m_stretching->resize(width, m_stretching->height());
    }
}

} // namespace tarnwick::shell
