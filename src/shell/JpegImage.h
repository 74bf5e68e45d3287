#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>

namespace tarnwick::shell {

// A picture decoded by libjpeg, or the reason it could not be.
struct DecodedJpeg {
    QImage image;      // RGB, null on failure
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

// Decodes JPEG bytes. Damaged or truncated data, other formats and pictures larger than
// kMaxJpegPixels fail with libjpeg's description of the problem; nothing is printed.
DecodedJpeg decodeJpeg(const QByteArray& bytes);

// Reads and decodes a JPEG file (or a Qt resource such as ":/about/banner.jpg").
DecodedJpeg readJpegFile(const QString& path);

inline constexpr long long kMaxJpegPixels = 16LL * 1024 * 1024;

} // namespace tarnwick::shell
