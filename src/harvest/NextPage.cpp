#include "harvest/NextPage.h"

#include <string_view>

#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

namespace {

// 下一页, 上一页 (next page, previous page)
constexpr std::string_view kNextPage = "\xCF\xC2\xD2\xBB\xD2\xB3";
constexpr std::string_view kPreviousPage = "\xC9\xCF\xD2\xBB\xD2\xB3";
// 下一页> (Soso's next-page link)
constexpr std::string_view kSosoNextPage = "\xCF\xC2\xD2\xBB\xD2\xB3>";

bool contains(std::string_view line, std::string_view pattern) {
    return text::find(pattern, line) > 0;
}

// A pager line opens with the previous-page link or with the first page number.
bool opensPager(std::string_view line) {
    return text::startsWith(line, kPreviousPage) || text::startsWith(line, "1");
}

bool sosoPager(std::string_view line) {
    return contains(line, kSosoNextPage);
}

// Yahoo China's pager may be indented, so the line is trimmed first.
bool yahooPager(std::string_view line) {
    return contains(line, kNextPage) && opensPager(text::trim(line));
}

// Baidu marks the current page in square brackets; its pager line is taken as it stands.
bool baiduPager(std::string_view line) {
    return contains(line, kNextPage) && contains(line, "[") && contains(line, "]") && opensPager(line);
}

bool anyLine(const std::vector<std::string>& lines, bool (*pager)(std::string_view)) {
    bool found = false;
    for (const std::string& line : lines) {
        found = pager(line) || found;
    }
    return found;
}

// Google's last result page ends with its footer line naming Google; any other page without a
// next-page link still counts as one with further pages.
bool googleHasNextPage(const std::vector<std::string>& lines) {
    const bool linked = anyLine(lines, [](std::string_view line) { return contains(line, kNextPage); });
    if (linked) {
        return true;
    }
    const std::string_view lastLine = lines.empty() ? std::string_view() : std::string_view(lines.back());
    return !contains(lastLine, "Google");
}

} // namespace

bool classicHasNextPage(EngineId engine, const std::vector<std::string>& pageLines) {
    switch (engine) {
    case EngineId::Soso:
        return anyLine(pageLines, sosoPager);
    case EngineId::YahooChina:
        return anyLine(pageLines, yahooPager);
    case EngineId::Baidu:
        return anyLine(pageLines, baiduPager);
    case EngineId::GoogleHongKong:
        return googleHasNextPage(pageLines);
    }
    return false;
}

} // namespace tarnwick::harvest
