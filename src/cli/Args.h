#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnwick::cli {

// A small option parser: "--name VALUE", "--name=VALUE", "-o VALUE", flags and positionals.
// Unknown options and missing values are reported in error().
class Args {
public:
    // valueOptions take a value; flagOptions do not. Names include their dashes.
    Args(const std::vector<std::string>& args, const std::set<std::string>& valueOptions,
         const std::set<std::string>& flagOptions);

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool help() const { return m_help; }

    bool flag(const std::string& name) const { return m_flags.count(name) > 0; }
    std::optional<std::string> value(const std::string& name) const;
    // All values given for an option that may repeat.
    std::vector<std::string> values(const std::string& name) const;
    const std::vector<std::string>& positionals() const { return m_positionals; }

private:
    std::multimap<std::string, std::string> m_values;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positionals;
    std::string m_error;
    bool m_help = false;
};

} // namespace tarnwick::cli
