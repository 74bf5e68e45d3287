#pragma once

#include <QImage>
#include <string>

namespace tarnwick::artwork {

// The bytes of a picture compressed by libjpeg at the given quality (1 to 100).
std::string compressJpeg(const QImage& image, int quality);

} // namespace tarnwick::artwork
