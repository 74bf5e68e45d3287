#include "shell/mainwindow/OptionRow.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>

namespace tarnwick::shell {

namespace {
constexpr int kRightMargin = 6;
} // namespace

OptionRow::OptionRow(QWidget* parent) : QFrame(parent) {}

void OptionRow::addControl(QWidget* control, int x, int width, Content content) {
    control->setParent(this);
    m_places.push_back({control, x, width, content});
    arrange();
}

// The width a control needs: a text's whole extent, a field's designed width.
int OptionRow::neededWidth(const Place& place) {
    return place.content == Content::Text ? place.control->minimumSizeHint().width() : place.width;
}

bool OptionRow::event(QEvent* event) {
    const bool handled = QFrame::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest: // a control's text or font changed
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
        arrange();
        break;
    default:
        break;
    }
    return handled;
}

void OptionRow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    arrange();
}

int OptionRow::roomAfter(const Place& place) {
    return place.content == Content::Text ? kGap : 0;
}

std::vector<int> OptionRow::positions() const {
    std::vector<int> xs;
    int clearFrom = 0; // where the previous control ends, with the room it needs after it
    for (const Place& place : m_places) {
        const int x = xs.empty() ? place.x : std::max(place.x, clearFrom);
        xs.push_back(x);
        clearFrom = x + neededWidth(place) + roomAfter(place);
    }
    return xs;
}

// Narrower, the last control would shrink below its least width or leave the row.
QSize OptionRow::minimumSizeHint() const {
    QSize least = QFrame::minimumSizeHint();
    if (!m_places.empty()) {
        const QWidget& last = *m_places.back().control;
        const int lastWidth = std::max(last.minimumWidth(), last.minimumSizeHint().width());
        least.setWidth(positions().back() + lastWidth + kRightMargin);
    }
    return least;
}

void OptionRow::arrange() {
    const std::vector<int> xs = positions();
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        const Place& place = m_places[i];
        const int needed = neededWidth(place);
        const int width = i + 1 < m_places.size() ? std::min(std::max(place.width, needed), xs[i + 1] - xs[i])
                                                  : std::max(0, this->width() - xs[i] - kRightMargin);
        const int height = place.control->sizeHint().height();
        place.control->setGeometry(xs[i], (this->height() - height) / 2, width, height);
    }
    if (const int least = minimumSizeHint().width(); least != m_leastWidth) {
        m_leastWidth = least;
        updateGeometry(); // the least width follows the texts
    }
}

} // namespace tarnwick::shell
