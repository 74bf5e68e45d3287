#include "cli/HarvestLauncher.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

#include "harvest/DataFolder.h"

namespace tarnwick::cli {

namespace {

int launch(const std::string& command, const std::vector<std::string>& leading, const std::vector<std::string>& args,
           Streams& io) {
    io.out.flush();
    io.err.flush();
    const std::string folder = harvest::programFolder();
    int lastError = ENOENT;
    for (const std::string& program : harvestProgramCandidates(folder)) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::vector<std::string>* part : {&leading, &args}) {
            for (const std::string& arg : *part) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        lastError = errno;
    }
    io.err << "tarnwick-cli " << command << ": cannot start " << kHarvestProgram << ": " << std::strerror(lastError)
           << '\n';
    return kExitFailure;
}

} // namespace

std::vector<std::string> harvestProgramCandidates(const std::string& programFolder) {
    return {programFolder + kHarvestProgram, programFolder + "../libexec/tarnwick/" + kHarvestProgram};
}

int commandHarvestLauncher(const std::vector<std::string>& args, Streams& io) {
    return launch("harvest", {}, args, io);
}

int commandPageLauncher(const std::vector<std::string>& args, Streams& io) {
    return launch("page", {kPageCommandArgument}, args, io);
}

Command harvestLauncherCommand() {
    return {"harvest", "run a whole harvest headless in the program's browser", &commandHarvestLauncher};
}

Command pageLauncherCommand() {
    return {"page", "show what a run reads from a saved result page", &commandPageLauncher};
}

} // namespace tarnwick::cli
