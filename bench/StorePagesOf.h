/*
 * Builds pages of made-up e-mail items for the store benchmarks. A BenchPage fixes one source from
 * the number of its first item and holds one generated address per item, and records() pairs each
 * address with that source. benchRun gives the run description the pages are stored under.
 */
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "extract/ResultRecord.h"
#include "store/ResultStore.h"

// Pages of made-up items for the store's benchmarks: e-mail addresses numbered from a start, found
// on a Chinese keyword line, as a harvest stores them.
namespace tarnwick::bench {

class BenchPage {
public:
    // Items are numbered first to first+count-1. The row comes from first/10000 and the page from
    // first%10000, so first 25000 gives row 2 and page 5000. The found time moves on by one second
    // every 1000 items.
    BenchPage(std::size_t first, std::size_t count) {
        m_source.kind = extract::ContactKind::Email;
        m_source.keyword = "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail: " + std::to_string(first / 10000); // 深圳 旅游
        m_source.row = static_cast<std::int32_t>(first / 10000);
        m_source.engine = "https://www.baidu.com";
        m_source.page = static_cast<long long>(first % 10000);
        m_source.url = "https://www.baidu.com/s?wd=%C9%EE%DB%DA+%C2%C3%D3%CE+mail%3A&pn=" + std::to_string(first);
        m_source.foundAt = std::chrono::sys_seconds{std::chrono::seconds{1797154205 + first / 1000}};
        for (std::size_t i = first; i < first + count; ++i) {
            // The host cycles through 97 values, so many items share a host, while i keeps every
            // address distinct.
            m_values.push_back("someone" + std::to_string(i) + "@shop" + std::to_string(i % 97) + ".example.com");
        }
    }

    // Each call builds a new vector, and every record in it carries the same source.
    std::vector<extract::ResultRecord> records() const {
        std::vector<extract::ResultRecord> records;
        for (const std::string& value : m_values) {
            records.push_back({value, m_source});
        }
        return records;
    }

private:
    extract::ResultSource m_source;
    std::vector<std::string> m_values;
};

inline store::RunDescription benchRun() {
    store::RunDescription run;
    run.engines = {"https://www.baidu.com"};
    run.kinds = {extract::ContactKind::Email};
    run.keywords = "keywords.txt";
    run.rows = "all";
    return run;
}

} // namespace tarnwick::bench
