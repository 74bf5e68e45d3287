#include "formats/FileFormat.h"

#include <algorithm>
#include <cctype>

#include "text/Utf8.h"

namespace tarnwick::formats {

namespace {

// The comma-separated names of a header row (as the writers write it: no quotes).
bool namesKindAndValue(std::string_view line) {
    bool kind = false;
    bool value = false;
    for (;;) {
        const auto comma = line.find(',');
        const std::string_view name = line.substr(0, comma);
        kind = kind || name == "kind";
        value = value || name == "value";
        if (comma == std::string_view::npos) {
            return kind && value;
        }
        line.remove_prefix(comma + 1);
    }
}

} // namespace

std::optional<Format> formatOfFileName(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) {
        return std::nullopt;
    }
    std::string ending = path.substr(dot + 1);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return formatFromName(ending);
}

std::optional<Format> formatOfContent(std::string_view head) {
    head = utf8::withoutByteOrderMark(head);
    const auto start = head.find_first_not_of("\r\n"); // the readers pass over empty lines
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    head.remove_prefix(start);
    const std::string_view line = head.substr(0, head.find_first_of("\r\n"));
    if (line.starts_with('{')) {
        return Format::Jsonl;
    }
    return namesKindAndValue(line) ? Format::Csv : Format::Txt;
}

std::string formatName(Format format) {
    switch (format) {
    case Format::Csv:
        return "csv";
    case Format::Jsonl:
        return "jsonl";
    case Format::Txt:
        break;
    }
    return "txt";
}

} // namespace tarnwick::formats
