#pragma once

#include <optional>
#include <string>
#include <vector>

#include "harvest/Engine.h"

namespace tarnwick::harvest {

// An engine as an engines.json file describes it. Texts the page is searched for are GBK.
struct EngineDefinition {
    std::string name;        // the short name
    std::string title;       // the name for people (GBK)
    std::string baseUrl;     // scheme and host
    std::string keywordHead; // "/search?q="
    bool utf8Keywords = true;
    std::string pageKey;  // "&first="
    std::string pageTail; // after the page value
    long long firstPage = 1;
    long long pageStep = 1;
    long long maxPages = 1;
    std::vector<std::string> nextPageTexts; // a page line holding one of these shows a pager
    bool nextPageLinks = false;             // a link to a later page of the same search shows a pager
    BlockMarkers block;
    std::optional<ResultRules> results; // none: any link that is not the engine's is taken
};

// An engine defined by data. Its query address is the base URL, the keyword head, the encoded
// keyword, the page key, the page value and the page tail; page values run firstPage,
// firstPage + pageStep, ... for every keyword line, at most maxPages of them.
class DataEngine final : public Engine {
public:
    explicit DataEngine(EngineDefinition definition);

    const EngineDefinition& definition() const { return m_definition; }

    const std::string& baseUrl() const override { return m_definition.baseUrl; }
    const std::string& shortName() const override { return m_definition.name; }
    const std::string& title() const override { return m_definition.title; }
    // UTF-8 (the GBK line converted) or GBK, then percent-encoded.
    std::string encodeKeyword(std::string_view keywordLine) const override;
    std::string queryPrefix(std::string_view encodedKeyword, KeywordForm form) const override;
    long long pageValue(int pageIndex) const override;
    const std::string& pageTail() const override { return m_definition.pageTail; }
    int initialPageIndex() const override { return 0; }
    // The ordinal of the page that would be asked for next: 2 after the first page was read.
    long long pageMeasure(int pageIndex) const override { return static_cast<long long>(pageIndex) + 1; }
    long long pageLimit() const override { return m_definition.maxPages; }
    std::optional<NextPageSign> nextPageSign(const ResultPage& page) const override;
    bool nextPageReadsLinks() const override { return m_definition.nextPageLinks; }
    const ResultRules* resultRules() const override { return m_definition.results ? &*m_definition.results : nullptr; }
    const BlockMarkers& blockMarkers() const override { return m_definition.block; }

private:
    std::optional<NextPageSign> pagerInText(const std::vector<std::string>& lines) const;
    std::optional<NextPageSign> linkToLaterPage(const ResultPage& page) const;

    EngineDefinition m_definition;
    std::string m_pageParameter; // the page key's parameter name ("first")
};

} // namespace tarnwick::harvest
