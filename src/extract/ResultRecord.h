#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "extract/ContactKind.h"

namespace tarnwick::extract {

// Where the results of one page came from: the run tells the result list before it hands the page
// to an extractor. Texts are GBK.
struct ResultSource {
    ContactKind kind = ContactKind::Email;
    std::string keyword;                // the keyword line, trimmed as it was searched
    std::int32_t row = 0;               // its 0-based row in the keyword list
    std::string engine;                 // the engine selector's text (the engine's base URL)
    std::optional<long long> page;      // the page value the query carried (Baidu: pn=10 is 10); none without an engine
    std::string url;                    // the page's address
    std::chrono::sys_seconds foundAt{}; // when the page was read (UTC)
};

// One listed result with where it came from.
struct ResultRecord {
    const std::string& value;
    const ResultSource& source;
};

} // namespace tarnwick::extract
