#include <ostream>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "harvest/Engines.h"

namespace tarnwick::cli {

int commandEngines(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args, {}, {});
    if (parsed.help()) {
        io.out << "Usage: tarnwick-cli engines\n"
                  "Prints the four engine base URLs, one a line, in the selector's order:\n"
                  "Baidu, Google Hong Kong, Soso, Yahoo China.\n";
        return kExitOk;
    }
    if (!parsed.ok() || !parsed.positionals().empty()) {
        io.err << "tarnwick-cli engines: " << (parsed.ok() ? "takes no arguments" : parsed.error()) << '\n';
        return kExitUsage;
    }
    for (const auto& engine : harvest::engines()) {
        io.out << engine.baseUrl << '\n';
    }
    return kExitOk;
}

} // namespace tarnwick::cli
