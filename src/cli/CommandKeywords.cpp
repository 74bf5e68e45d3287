#include <ostream>

#include "cli/Commands.h"

namespace tarnwick::cli {

int commandKeywords(const std::vector<std::string>& /*args*/, Streams& io) {
    io.err << "tarnwick-cli keywords: not built yet\n";
    return kExitFailure;
}

} // namespace tarnwick::cli
