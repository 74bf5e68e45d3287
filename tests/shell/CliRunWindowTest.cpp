// The headless run's window and dialogs, without a run: how its errors reach standard error.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/cli/CliRunWindow.h"

namespace tarnwick::shell::cli {
namespace {

class CliRunWindowTest : public ::testing::Test {
protected:
    std::ostringstream m_err;
    std::unique_ptr<tarnwick::cli::ProgressReport> m_report =
        tarnwick::cli::makeProgressReport(tarnwick::cli::ProgressMode::Plain, m_err, false);
    std::vector<RunClosing> m_closings;
    CliRunWindow m_window{*m_report, [this](const RunClosing& closing) { m_closings.push_back(closing); }};
};

// A failed checkpoint write halts the run; the run's place is then written once more and fails the
// same way: one message, with the system's reason, and one closing.
TEST_F(CliRunWindowTest, AnErrorIsPrintedWithItsReasonAndOnceWhenTheSameComesAgain) {
    m_window.showFailure("Cannot create file /s/tarnwick.ini", "No space left on device");
    m_window.showFailure("Cannot create file /s/tarnwick.ini", "No space left on device");
    EXPECT_EQ(m_err.str(), "error: Cannot create file /s/tarnwick.ini: No space left on device\n");
    ASSERT_EQ(m_closings.size(), 1u);
    EXPECT_EQ(m_closings[0].end, std::nullopt);

    // Another error after it is still told; one without a reason as the window shows it.
    m_window.showError("'x' is not a valid integer value");
    EXPECT_EQ(m_err.str(), "error: Cannot create file /s/tarnwick.ini: No space left on device\n"
                           "error: 'x' is not a valid integer value.\n");
    EXPECT_EQ(m_closings.size(), 1u);
}

} // namespace
} // namespace tarnwick::shell::cli
