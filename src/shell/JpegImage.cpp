#include "shell/JpegImage.h"

#include <QFile>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace tarnwick::shell {

namespace {

// libjpeg ends the program on errors unless told otherwise: this manager jumps back to the
// decoder with the message instead, and keeps warnings (damaged data) for the decoder to judge.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

void jumpBack(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void noteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (level < 0 && !errors->warned) {
        errors->warned = true;
        (*info->err->format_message)(info, errors->message);
    }
}

void stayQuiet(j_common_ptr) {}

// The part that may jump back: only plain data lives in this frame, the image belongs to the caller.
bool decompress(jpeg_decompress_struct& info, ErrorManager& errors, const QByteArray& bytes, QImage& image) {
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (static_cast<long long>(info.output_width) * info.output_height > kMaxJpegPixels) {
        std::snprintf(errors.message, sizeof errors.message, "Picture of %ux%u pixels is too large", info.output_width,
                      info.output_height);
        return false;
    }
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) {
        std::snprintf(errors.message, sizeof errors.message, "Not enough memory for the picture");
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

DecodedJpeg decodeJpeg(const QByteArray& bytes) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.emit_message = noteWarning;
    errors.base.output_message = stayQuiet;
    jpeg_create_decompress(&info);

    DecodedJpeg result;
    if (!decompress(info, errors, bytes, result.image)) {
        result.error = errors.message;
    } else if (errors.warned) {
        result.error = errors.message; // damaged or truncated data: libjpeg made up the missing part
    }
    jpeg_destroy_decompress(&info);
    if (!result.ok())
        result.image = QImage();
    return result;
}

DecodedJpeg readJpegFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), "Cannot open file " + path.toStdString()};
    return decodeJpeg(file.readAll());
}

} // namespace tarnwick::shell
