#include <ostream>

#include "cli/Commands.h"

namespace tarnwick::cli {

int commandMerge(const std::vector<std::string>& /*args*/, Streams& io) {
    io.err << "tarnwick-cli merge: not built yet\n";
    return kExitFailure;
}

} // namespace tarnwick::cli
