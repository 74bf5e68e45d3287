#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "extract/ContactKind.h"

// The options of "tarnwick-cli page", checked without running anything (reading the page needs the
// Qt build; the options do not).
namespace tarnwick::cli {

enum class PageReportFormat {
    Text,  // for people
    Jsonl, // one JSON object a line, for scripts
};

struct PageOptions {
    std::string engine; // a base URL or a short name
    std::optional<std::string>
        address; // where the page is taken to come from (default: the engine's first query address for "test")
    std::vector<extract::ContactKind> kinds; // default: every kind
    PageReportFormat format = PageReportFormat::Text;
    std::string pageFile;
    std::string stateDir; // where a user's engines.json is; empty: the desktop program's data folder
};

Parsed<PageOptions> parsePageOptions(const std::vector<std::string>& args);

// The keyword line the default address searches for.
inline constexpr const char* kPageTestKeyword = "test";

} // namespace tarnwick::cli
