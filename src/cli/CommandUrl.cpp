#include <ostream>

#include "cli/Commands.h"

namespace tarnwick::cli {

int commandUrl(const std::vector<std::string>& /*args*/, Streams& io) {
    io.err << "tarnwick-cli url: not built yet\n";
    return kExitFailure;
}

} // namespace tarnwick::cli
