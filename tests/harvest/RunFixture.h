#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harvest/HarvestRun.h"
#include "support/RunFakes.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

namespace tarnwick::testing {

// Extractors that make dispatch visible: each line-based one lists every page line that begins
// with "+", tagged with its kind; the web address one lists every link and records what it got.
struct RecordingExtractors {
    std::vector<std::string> webPageAddresses;

    harvest::ExtractorSet set();
};

// A harvest run over the fakes, its files in a fresh folder.
class RunFixture : public ::testing::Test {
protected:
    RunFixture();

    // Sets the keyword list (GBK lines joined with CR LF) and starts with the given prompt answer.
    void startWith(const std::vector<std::string>& keywordLines, const std::string& startRow = "0");
    // A page finished loading: the browser holds it and the document-complete event came.
    void deliver(const std::string& bodyText);
    // Fires the pacing timer once; the timer must be on.
    void tick();
    // deliver then tick.
    void servePage(const std::string& bodyText);
    // Serves the same page until the run finishes (at most limit pages); the pages served.
    int serveUntilFinished(const std::string& bodyText, int limit = 1000);

    bool finished() const;
    std::string lastUrl() const;

    static std::string gbk(const char* utf8) { return gbk::fromUtf8(utf8); }

    TempDir m_folder;
    RunFakes m_fakes;
    RecordingExtractors m_extractors;
    std::unique_ptr<harvest::HarvestRun> m_run;
};

// A pager line every engine's next-page test accepts: 1 [2] 3 下一页>
std::string universalPager();

} // namespace tarnwick::testing
