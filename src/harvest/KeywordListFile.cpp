#include "harvest/KeywordListFile.h"

#include "harvest/Checkpoint.h"
#include "text/TextFile.h"

namespace tarnwick::harvest {

std::string withCrLfBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                ++at;
            }
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> loadKeywordListFile(const std::string& folder, RunSettings& settings) {
    const std::string path = pathInFolder(folder, kKeywordListFileName);
    if (!textfile::exists(path)) {
        return std::nullopt;
    }
    std::string text = withCrLfBreaks(textfile::read(path));
    settings.setKeywordText(text);
    return text;
}

void saveKeywordListFile(const std::string& folder, const RunSettings& settings) {
    textfile::writeAtomically(pathInFolder(folder, kKeywordListFileName), settings.keywordText());
}

} // namespace tarnwick::harvest
