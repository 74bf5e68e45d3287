#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "harvest/Engine.h"

// The four engines of the program's first release, written in code as they always were: their
// query addresses (GBK keywords), page values, next-page rules and limits are fixed.
namespace tarnwick::harvest {

enum class EngineId { Baidu, GoogleHongKong, Soso, YahooChina };

// Everything of one of the four engines: its query addresses and limits, its names, the signs of its
// block page and, where it still answers, the rules of its result pages of today.
struct ClassicEngineTable {
    EngineId id;
    std::string baseUrl;
    std::string shortName;
    std::string title;
    std::string keywordHead;      // start line of a run
    std::string laterKeywordHead; // every later keyword line
    std::string pageKey;
    std::string pageTail;
    int pageValueFactor = 1;   // page value = page index times this
    int initialPageIndex = 0;  // page index of the start line's first page
    int pageLimit = 0;         // the last page measure that may still be requested
    int pageMeasureFactor = 1; // page measure = page index times this, tested against pageLimit
    BlockMarkers markers;
    std::optional<ResultRules> results;
    std::string pagerLinkText;     // GBK: the label of the next-page link its pager test reads
    std::string pagerLinkSelector; // the links that may be that link (a CSS selector)
};

class ClassicEngine final : public Engine {
public:
    explicit ClassicEngine(ClassicEngineTable table) : m_table(std::move(table)) {}

    EngineId id() const { return m_table.id; }

    const std::string& baseUrl() const override { return m_table.baseUrl; }
    const std::string& shortName() const override { return m_table.shortName; }
    const std::string& title() const override { return m_table.title; }
    // GBK, byte by byte: the keyword list's own bytes.
    std::string encodeKeyword(std::string_view keywordLine) const override;
    std::string queryPrefix(std::string_view encodedKeyword, KeywordForm form) const override;
    long long pageValue(int pageIndex) const override;
    const std::string& pageTail() const override { return m_table.pageTail; }
    int initialPageIndex() const override { return m_table.initialPageIndex; }
    long long pageMeasure(int pageIndex) const override;
    long long pageLimit() const override { return m_table.pageLimit; }
    std::optional<NextPageSign> nextPageSign(const ResultPage& page) const override;
    bool nextPageReadsLinks() const override { return false; }
    std::string_view pagerLinkText() const override { return m_table.pagerLinkText; }
    std::string_view pagerLinkSelector() const override { return m_table.pagerLinkSelector; }
    const ResultRules* resultRules() const override { return m_table.results ? &*m_table.results : nullptr; }
    const BlockMarkers& blockMarkers() const override { return m_table.markers; }

private:
    ClassicEngineTable m_table;
};

// In the selector's order: Baidu, Google Hong Kong, Soso, Yahoo China.
const std::array<ClassicEngine, 4>& classicEngines();
const ClassicEngine& classicEngine(EngineId id);

} // namespace tarnwick::harvest
