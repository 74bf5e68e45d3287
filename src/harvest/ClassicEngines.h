#pragma once

#include <array>
#include <string>

#include "harvest/Engine.h"

// The four engines of the program's first release, written in code as they always were: their
// query addresses (GBK keywords), page values, next-page rules and limits are fixed.
namespace tarnwick::harvest {

enum class EngineId { Baidu, GoogleHongKong, Soso, YahooChina };

// The fixed pieces of one of the four engines' query addresses and limits.
struct ClassicEngineTable {
    EngineId id;
    std::string baseUrl;
    std::string keywordHead;      // start line of a run
    std::string laterKeywordHead; // every later keyword line
    std::string pageKey;
    std::string pageTail;
    int pageValueFactor;   // page value = page index times this
    int initialPageIndex;  // page index of the start line's first page
    int pageLimit;         // the last page measure that may still be requested
    int pageMeasureFactor; // page measure = page index times this, tested against pageLimit
};

class ClassicEngine final : public Engine {
public:
    ClassicEngine(ClassicEngineTable table, std::string shortName, std::string title, BlockMarkers markers);

    EngineId id() const { return m_table.id; }

    const std::string& baseUrl() const override { return m_table.baseUrl; }
    const std::string& shortName() const override { return m_shortName; }
    const std::string& title() const override { return m_title; }
    // GBK, byte by byte: the keyword list's own bytes.
    std::string encodeKeyword(TNMURL& encoder, std::string_view keywordLine) const override;
    std::string queryPrefix(std::string_view encodedKeyword, KeywordForm form) const override;
    long long pageValue(int pageIndex) const override;
    const std::string& pageTail() const override { return m_table.pageTail; }
    int initialPageIndex() const override { return m_table.initialPageIndex; }
    long long pageMeasure(int pageIndex) const override;
    long long pageLimit() const override { return m_table.pageLimit; }
    bool hasNextPage(const ResultPage& page) const override;
    bool nextPageReadsLinks() const override { return false; }
    const BlockMarkers& blockMarkers() const override { return m_markers; }

private:
    ClassicEngineTable m_table;
    std::string m_shortName;
    std::string m_title;
    BlockMarkers m_markers;
};

// In the selector's order: Baidu, Google Hong Kong, Soso, Yahoo China.
const std::array<ClassicEngine, 4>& classicEngines();
const ClassicEngine& classicEngine(EngineId id);

} // namespace tarnwick::harvest
