#include "harvest/NextPage.h"

#include <string>

#include "harvest/AddressParts.h"
#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

namespace {

// 上一页 (previous page)
constexpr std::string_view kPreviousPage = "\xC9\xCF\xD2\xBB\xD2\xB3";
// 下一页> (Soso's next-page link)
constexpr std::string_view kSosoNextPage = "\xCF\xC2\xD2\xBB\xD2\xB3>";
// Baidu's page parameter: the result offset, 0, 10, 20, ...
constexpr std::string_view kBaiduPageParameter = "pn";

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
    return contains(line, kNextPageLabel) && opensPager(text::trim(line));
}

// Baidu's pager of old marks the current page in square brackets; its line is taken as it stands.
bool baiduPager(std::string_view line) {
    return contains(line, kNextPageLabel) && contains(line, "[") && contains(line, "]") && opensPager(line);
}

bool googlePager(std::string_view line) {
    return contains(line, kNextPageLabel);
}

std::optional<NextPageSign> lineSign(const std::vector<std::string>& lines, bool (*pager)(std::string_view)) {
    for (const std::string& line : lines) {
        if (pager(line)) {
            return NextPageSign{NextPageSign::Kind::Text, line};
        }
    }
    return std::nullopt;
}

// Baidu's pager of today: a "下一页" link to the same host asking for a later pn than the page's.
std::optional<NextPageSign> baiduNextLink(const ResultPage& page) {
    const std::string host = splitAddress(page.address).host;
    const long long current = numericParameter(page.address, kBaiduPageParameter).value_or(0);
    for (const std::string& link : page.pagerLinks) {
        const auto value = numericParameter(link, kBaiduPageParameter);
        if (!host.empty() && splitAddress(link).host == host && value && *value > current) {
            return NextPageSign{NextPageSign::Kind::Link, link};
        }
    }
    return std::nullopt;
}

// Google's last result page ends with its footer line naming Google; any other page without a
// next-page link still counts as one with further pages.
std::optional<NextPageSign> googleNextPageSign(const std::vector<std::string>& lines) {
    if (auto sign = lineSign(lines, googlePager)) {
        return sign;
    }
    const std::string lastLine = lines.empty() ? std::string() : lines.back();
    if (contains(lastLine, "Google")) {
        return std::nullopt;
    }
    return NextPageSign{NextPageSign::Kind::NoFooter, lastLine};
}

} // namespace

std::optional<NextPageSign> classicNextPageSign(EngineId engine, const ResultPage& page) {
    switch (engine) {
    case EngineId::Soso:
        return lineSign(page.lines, sosoPager);
    case EngineId::YahooChina:
        return lineSign(page.lines, yahooPager);
    case EngineId::Baidu:
        if (auto sign = lineSign(page.lines, baiduPager)) {
            return sign;
        }
        return baiduNextLink(page);
    case EngineId::GoogleHongKong:
        return googleNextPageSign(page.lines);
    }
    return std::nullopt;
}

} // namespace tarnwick::harvest
