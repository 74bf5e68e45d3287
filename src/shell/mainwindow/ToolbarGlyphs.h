#pragma once

#include <QIcon>

namespace tarnwick::shell {

enum class Glyph { Search, Stop, Save, Progress, Create, Merge, Home, About, Exit };

// A 16 x 16 toolbar picture with its own disabled image (greyed and faded), as a QIcon holding
// both modes.
QIcon toolbarGlyph(Glyph glyph);

} // namespace tarnwick::shell
