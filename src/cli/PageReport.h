#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/PageOptions.h"
#include "harvest/PageVerdicts.h"

// The report of "tarnwick-cli page": what a run makes of a saved result page, for people or as
// JSON Lines for scripts. Everything is written in UTF-8.
namespace tarnwick::cli {

struct PageReportHeader {
    std::string file;        // as given
    std::string address;     // GBK
    std::string engineTitle; // GBK
    std::string engineName;  // short name
    std::string engineUrl;   // base URL
    std::vector<extract::ContactKind> kinds;
};

void writePageReport(std::ostream& out, PageReportFormat format, const PageReportHeader& header,
                     const harvest::PageVerdicts& verdicts);

} // namespace tarnwick::cli
