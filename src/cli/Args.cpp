/*
 * Parses a command's arguments in one pass from left to right into positionals, values kept in a
 * multimap in the order given, flags and a help request. Only the first error is kept, and parsing
 * goes on after it, so later positionals and options are still collected.
 */
#include "cli/Args.h"

namespace tarnwick::cli {

Args::Args(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
           const std::set<std::string>& flagOptions) {
    bool onlyPositionals = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and anything not starting with '-' is positional, as is every argument after
        // "--".
        if (onlyPositionals || arg.size() < 2 || arg[0] != '-') {
            m_positionals.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPositionals = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            m_help = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only "--" options split at '=', so "-o=x" is looked up whole and reported unknown.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (valueOptions.count(name) > 0) {
            if (inlineValue) {
                m_values.emplace(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even when it starts with '-'.
                m_values.emplace(name, args[++i]);
            } else if (m_error.empty()) {
                m_error = "option " + name + " needs a value";
            }
        } else if (flagOptions.count(name) > 0 && !inlineValue) {
            m_flags.insert(name);
        } else if (m_error.empty()) {
            m_error = "unknown option " + arg;
        }
    }
}

std::optional<std::string> Args::value(const std::string& name) const {
    auto range = m_values.equal_range(name);
    if (range.first == range.second) {
        return std::nullopt;
    }
    // A multimap keeps equal keys in insertion order, so the last value wins: "--kind a --kind b"
    // gives "b" here and {"a", "b"} from values().
    return std::prev(range.second)->second;
}

std::vector<std::string> Args::values(const std::string& name) const {
    std::vector<std::string> result;
    auto range = m_values.equal_range(name);
    for (auto it = range.first; it != range.second; ++it) {
        result.push_back(it->second);
    }
    return result;
}

} // namespace tarnwick::cli
