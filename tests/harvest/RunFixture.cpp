/*
 * Builds a HarvestRun over fake ports in a temporary folder, using extractors that echo page lines
 * so tests can see which extractor the run called, and gives tests short steps to drive it. The
 * steps are: start with a keyword list and a prompt answer, deliver a loaded page, and fire the
 * pacing timer. A page is served by delivering it and then ticking, in that order. While the
 * pacing timer is on, the run counts as still going.
 */
#include "harvest/RunFixture.h"

#include "text/Lines.h"

namespace tarnwick::testing {

harvest::ExtractorSet RecordingExtractors::set() {
    // Each line extractor keeps only lines that begin with "+", drops the "+" and puts its tag in
    // front, so the line "+x" with the tag "email:" gives "email:x". Empty lines are skipped
    // before line[0] is read.
    auto lineExtractor = [](std::string tag) {
        return [tag](const std::vector<std::string>& lines, const extract::ResultFn& addResult) {
            for (const std::string& line : lines) {
                if (!line.empty() && line[0] == '+') {
                    addResult(tag + line.substr(1));
                }
            }
        };
    };
    // The web address extractor captures this, so the set must not outlive the RecordingExtractors
    // that made it.
    return {lineExtractor("email:"), lineExtractor("fax:"), lineExtractor("mobile:"), lineExtractor("qq:"),
            [this](std::string_view pageAddress, const std::vector<std::string>& links,
                   const extract::ResultFn& appendResult) {
                webPageAddresses.emplace_back(pageAddress);
                for (const std::string& link : links) {
                    appendResult(link);
                }
            }};
}

// The run can take the folder, the fakes and the extractors here because they are declared before
// m_run and are already built.
RunFixture::RunFixture()
    : m_run(std::make_unique<harvest::HarvestRun>(m_fakes.ports(), m_folder.path(), m_extractors.set())) {}

void RunFixture::startWith(const std::vector<std::string>& keywordLines, const std::string& startRow) {
    std::string text;
    for (std::size_t i = 0; i < keywordLines.size(); ++i) {
        // Lines are joined with CR LF and no CR LF is added at the end, so {"a","b"} becomes
        // "a\r\nb".
        text += (i == 0 ? "" : "\r\n") + keywordLines[i];
    }
    m_fakes.settings.keywords = text;
    // The answer is queued before start() because start asks for the start row while it runs.
    m_fakes.questions.promptAnswers.push_back(startRow);
    m_run->start();
}

void RunFixture::deliver(const std::string& bodyText) {
    m_fakes.browser.loadPage(bodyText);
    m_run->documentComplete();
}

void RunFixture::tick() {
    // This ASSERT ends only tick itself, not the calling test, so a later check will fail instead.
    ASSERT_TRUE(m_fakes.pacingTimer.isEnabled()) << "the pacing timer is off";
    m_run->pacingTick();
}

void RunFixture::servePage(const std::string& bodyText) {
    deliver(bodyText);
    tick();
}

// The limit stops the loop if the run never turns its timer off, and the count returned then
// equals the limit.
int RunFixture::serveUntilFinished(const std::string& bodyText, int limit) {
    int served = 0;
    while (m_fakes.pacingTimer.isEnabled() && served < limit) {
        servePage(bodyText);
        ++served;
    }
    return served;
}

// Finished needs all three: the Finished status, the pacing timer off and the autosave timer off.
bool RunFixture::finished() const {
    return m_fakes.events.status() == harvest::RunStatus::Finished && !m_fakes.pacingTimer.isEnabled() &&
           !m_fakes.autosaveTimer.isEnabled();
}

std::string RunFixture::lastUrl() const {
    // Gives an empty string when the run has navigated nowhere yet.
    return m_fakes.browser.navigated.empty() ? std::string() : m_fakes.browser.navigated.back();
}

std::string universalPager() {
    return gbk::fromUtf8("1 [2] 3 下一页>");
}

} // namespace tarnwick::testing
