#include "harvest/DataEngine.h"

#include <optional>
#include <utility>

#include "text/Gbk.h"
#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

DataEngine::DataEngine(EngineDefinition definition) : m_definition(std::move(definition)) {
    // "&first=" names the parameter "first".
    std::string_view key = m_definition.pageKey;
    if (!key.empty() && (key.front() == '&' || key.front() == '?')) {
        key.remove_prefix(1);
    }
    if (!key.empty() && key.back() == '=') {
        key.remove_suffix(1);
    }
    m_pageParameter = std::string(key);
}

std::string DataEngine::encodeKeyword(std::string_view keywordLine) const {
    return encodeQueryText(m_definition.utf8Keywords ? gbk::toUtf8(keywordLine) : std::string(keywordLine));
}

std::string DataEngine::queryPrefix(std::string_view encodedKeyword, KeywordForm /*form*/) const {
    std::string prefix = m_definition.baseUrl;
    prefix += m_definition.keywordHead;
    prefix += encodedKeyword;
    prefix += m_definition.pageKey;
    return prefix;
}

long long DataEngine::pageValue(int pageIndex) const {
    return m_definition.firstPage + static_cast<long long>(pageIndex) * m_definition.pageStep;
}

std::optional<NextPageSign> DataEngine::nextPageSign(const ResultPage& page) const {
    if (auto sign = pagerInText(page.lines)) {
        return sign;
    }
    return m_definition.nextPageLinks ? linkToLaterPage(page) : std::nullopt;
}

std::optional<NextPageSign> DataEngine::pagerInText(const std::vector<std::string>& lines) const {
    for (const std::string& line : lines) {
        for (const std::string& pager : m_definition.nextPageTexts) {
            if (text::find(pager, line) > 0) {
                return NextPageSign{NextPageSign::Kind::Text, line};
            }
        }
    }
    return std::nullopt;
}

// A pager whose next-page link is an arrow shows in the links only: a link to the same search
// (host and path of the page) asking for a later page value than the page's own.
std::optional<NextPageSign> DataEngine::linkToLaterPage(const ResultPage& page) const {
    const AddressParts here = splitAddress(page.address);
    if (here.host.empty()) {
        return std::nullopt;
    }
    const long long current = numericParameter(page.address, m_pageParameter).value_or(m_definition.firstPage);
    for (const std::string& link : page.links) {
        const AddressParts there = splitAddress(link);
        if (there.host != here.host || there.path != here.path) {
            continue;
        }
        if (const auto value = numericParameter(link, m_pageParameter); value && *value > current) {
            return NextPageSign{NextPageSign::Kind::Link, link};
        }
    }
    return std::nullopt;
}

} // namespace tarnwick::harvest
