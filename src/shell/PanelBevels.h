#pragma once

#include <QFrame>

namespace tarnwick::shell {

// The border of the windows' panels: a lowered outer bevel around a raised inner one, one pixel
// each, drawn in the palette's shadow and light colours whatever the style.
inline void setPanelBevels(QFrame& panel) {
    panel.setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel.setLineWidth(1);
    panel.setMidLineWidth(0);
}

} // namespace tarnwick::shell
