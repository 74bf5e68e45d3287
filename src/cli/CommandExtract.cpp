#include <ostream>

#include "cli/Commands.h"

namespace tarnwick::cli {

int commandExtract(const std::vector<std::string>& /*args*/, Streams& io) {
    io.err << "tarnwick-cli extract: not built yet\n";
    return kExitFailure;
}

} // namespace tarnwick::cli
