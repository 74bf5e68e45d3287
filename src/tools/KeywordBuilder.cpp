#include "tools/KeywordBuilder.h"

#include "text/TextFile.h"

namespace tarnwick::tools {

namespace {

// Bytes gathered before they are written: few writes for many short lines.
constexpr std::size_t kWriteBuffer = std::size_t{1} << 16;

} // namespace

void forEachKeywordLine(const std::vector<std::string>& productLines, const std::vector<std::string>& markerLines,
                        const std::function<void(std::string_view line)>& line) {
    std::string built;
    for (const std::string& product : productLines) {
        for (const std::string& marker : markerLines) {
            built.assign(product);
            built += ' ';
            built += marker;
            built += "\r\n";
            line(built);
        }
    }
}

std::string buildKeywordText(const std::vector<std::string>& productLines,
                             const std::vector<std::string>& markerLines) {
    std::string text;
    forEachKeywordLine(productLines, markerLines, [&text](std::string_view line) { text += line; });
    return text;
}

void writeKeywordFile(const std::string& path, const std::vector<std::string>& productLines,
                      const std::vector<std::string>& markerLines,
                      const std::function<std::string(std::string_view gbkLine)>& encode) {
    textfile::AtomicFile file(path);
    std::string buffer;
    buffer.reserve(kWriteBuffer);
    forEachKeywordLine(productLines, markerLines, [&](std::string_view line) {
        if (encode) {
            buffer += encode(line);
        } else {
            buffer += line;
        }
        if (buffer.size() >= kWriteBuffer) {
            file.write(buffer);
            buffer.clear();
        }
    });
    file.write(buffer);
    file.commit();
}

void saveKeywordText(const std::string& path, const std::string& text) {
    textfile::writeAtomically(path, text);
}

} // namespace tarnwick::tools
