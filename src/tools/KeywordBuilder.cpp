#include "tools/KeywordBuilder.h"

#include "text/TextFile.h"

namespace tarnwick::tools {

std::string buildKeywordText(const std::vector<std::string>& productLines,
                             const std::vector<std::string>& markerLines) {
    std::string text;
    for (const std::string& product : productLines) {
        for (const std::string& marker : markerLines) {
            text += product;
            text += ' ';
            text += marker;
            text += "\r\n";
        }
    }
    return text;
}

void saveKeywordText(const std::string& path, const std::string& text) {
    textfile::writeAtomically(path, text);
}

} // namespace tarnwick::tools
