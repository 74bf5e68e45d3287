#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "extract/Extractors.h"
#include "text/Gbk.h"

// A table row for the line-based extractors: the page's lines and the items expected, in order.
namespace tarnwick::testing {

struct LineCase {
    std::string name; // the test's name: letters, digits and underscores
    std::vector<std::string> lines;
    std::vector<std::string> expected;
};

inline void PrintTo(const LineCase& lineCase, std::ostream* out) {
    *out << lineCase.name;
}

// GBK bytes of text written in UTF-8 in the test source.
inline std::string gbkText(std::string_view utf8) {
    return gbk::fromUtf8(utf8);
}

using LineExtractor = void (*)(const std::vector<std::string>&, const extract::ResultFn&);

// Every item the extractor hands over, in order.
inline std::vector<std::string> extractAll(LineExtractor extractor, const std::vector<std::string>& lines) {
    std::vector<std::string> items;
    extractor(lines, [&](std::string_view item) { items.emplace_back(item); });
    return items;
}

} // namespace tarnwick::testing
