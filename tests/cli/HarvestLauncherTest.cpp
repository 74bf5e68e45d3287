#include <gtest/gtest.h>

#include <sstream>

#include "cli/HarvestLauncher.h"

namespace tarnwick::cli {
namespace {

TEST(HarvestLauncher, LooksBesideItselfThenInLibexec) {
    EXPECT_EQ(harvestProgramCandidates("/opt/t/bin/"),
              (std::vector<std::string>{"/opt/t/bin/tarnwick-cli-harvest",
                                        "/opt/t/bin/../libexec/tarnwick/tarnwick-cli-harvest"}));
}

// The test program's folder holds no harvest program, so the hand-over fails and says why.
TEST(HarvestLauncher, MissingHarvestProgramIsAFailureWithAMessage) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<Command> commands{harvestLauncherCommand()};
    const int status = run({"harvest", "--help"}, Streams{in, out, err}, commands);
    EXPECT_EQ(status, kExitFailure);
    EXPECT_NE(err.str().find("cannot start tarnwick-cli-harvest"), std::string::npos) << err.str();
}

} // namespace
} // namespace tarnwick::cli
