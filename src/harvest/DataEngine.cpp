#include "harvest/DataEngine.h"

#include <optional>
#include <utility>

#include "text/Gbk.h"
#include "text/TextPrimitives.h"

namespace tarnwick::harvest {

namespace {

// The value of the query parameter name when it is plain decimal digits.
std::optional<long long> numericParameter(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const auto end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query = query.substr(std::min(end + 1, query.size()));
        if (pair.size() <= name.size() || pair.substr(0, name.size()) != name || pair[name.size()] != '=') {
            continue;
        }
        const std::string_view digits = pair.substr(name.size() + 1);
        if (digits.empty() || digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        return std::stoll(std::string(digits));
    }
    return std::nullopt;
}

} // namespace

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

std::string DataEngine::encodeKeyword(TNMURL& encoder, std::string_view keywordLine) const {
    encoder.InputString = m_definition.utf8Keywords ? gbk::toUtf8(keywordLine) : std::string(keywordLine);
    return encoder.encoded();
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

bool DataEngine::hasNextPage(const ResultPage& page) const {
    return pagerInText(page.lines) || (m_definition.nextPageLinks && linkToLaterPage(page));
}

bool DataEngine::pagerInText(const std::vector<std::string>& lines) const {
    for (const std::string& line : lines) {
        for (const std::string& pager : m_definition.nextPageTexts) {
            if (text::find(pager, line) > 0) {
                return true;
            }
        }
    }
    return false;
}

// A pager whose next-page link is an arrow shows in the links only: a link to the same search
// (host and path of the page) asking for a later page value than the page's own.
bool DataEngine::linkToLaterPage(const ResultPage& page) const {
    const AddressParts here = splitAddress(page.address);
    if (here.host.empty()) {
        return false;
    }
    const long long current = numericParameter(here.query, m_pageParameter).value_or(m_definition.firstPage);
    for (const std::string& link : page.links) {
        const AddressParts there = splitAddress(link);
        if (there.host != here.host || there.path != here.path) {
            continue;
        }
        if (const auto value = numericParameter(there.query, m_pageParameter); value && *value > current) {
            return true;
        }
    }
    return false;
}

} // namespace tarnwick::harvest
