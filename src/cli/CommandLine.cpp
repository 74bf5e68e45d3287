#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>

#include "Version.h"

namespace tarnwick::cli {

namespace {

constexpr std::size_t kOptionColumn = 24;

constexpr std::string_view kExitStatusText =
    "Exit status: 0 success, 1 a file that cannot be read or written, 2 bad usage.";

// The one help layout: "Usage: " and the command's own usage line, its description, then the
// positionals and options, each with its text, then the exit statuses.
class HelpLayout : public CLI::Formatter {
public:
    explicit HelpLayout(std::string usage) : m_usage(std::move(usage)) { column_width(kOptionColumn); }

    std::string make_help(const CLI::App* app, std::string /*name*/, CLI::AppFormatMode mode) const override {
        std::ostringstream out;
        out << "Usage: " << m_usage << '\n';
        if (!app->get_description().empty()) {
            out << app->get_description() << '\n';
        }
        out << make_positionals(app) << make_groups(app, mode);
        if (!app->get_footer().empty()) {
            out << '\n' << app->get_footer() << '\n';
        }
        return out.str();
    }

    // The option's value name only: defaults and requirements are said in its text.
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_type_size() == 0 ? std::string() : " " + option->get_type_name();
    }

private:
    std::string m_usage;
};

// CLI11's text for a value that is missing ("--kind: 1 required TEXT missing") and for a flag
// given a value, in the words the subcommands have always used.
std::string mismatchMessage(const std::string& what) {
    const auto colon = what.find(": ");
    if (colon != std::string::npos && what.ends_with(" missing")) {
        return "option " + what.substr(0, colon) + " needs a value";
    }
    if (const auto given = what.find(" was given a disallowed flag override"); given != std::string::npos) {
        return "option --" + what.substr(0, given) + " takes no value";
    }
    return what;
}

// CLI11's text for arguments nothing takes ("The following argument was not expected: --pages"):
// the first of them, named as an unknown option or an unexpected argument.
std::string extrasMessage(const std::string& what) {
    const auto colon = what.find(": ");
    if (colon == std::string::npos) {
        return what;
    }
    const std::string argument = what.substr(colon + 2, what.find(' ', colon + 2) - colon - 2);
    if (argument.size() > 1 && argument[0] == '-') {
        return "unknown option " + argument;
    }
    return "unexpected argument '" + argument + "'";
}

constexpr std::array<extract::ContactKind, 5> kAllKinds{extract::ContactKind::Email, extract::ContactKind::Fax,
                                                        extract::ContactKind::Mobile, extract::ContactKind::QQ,
                                                        extract::ContactKind::WebAddress};

bool inScope(extract::ContactKind kind, KindScope scope) {
    return scope == KindScope::Harvest || kind != extract::ContactKind::WebAddress;
}

} // namespace

std::unique_ptr<CLI::App> makeCommandApp(const std::string& command, const std::string& usage,
                                         const std::string& description) {
    auto app = std::make_unique<CLI::App>(description, command);
    app->formatter(std::make_shared<HelpLayout>(usage));
    app->set_help_flag("-h,--help", "show this text");
    app->footer(std::string(kExitStatusText));
    // As options have always been read: given twice, the last value counts.
    app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return app;
}

std::optional<ParseStop> parseArgs(CLI::App& app, const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return ParseStop::help(app.help());
    } catch (const CLI::CallForAllHelp&) {
        return ParseStop::help(app.help());
    } catch (const CLI::CallForVersion& version) {
        return ParseStop::help(std::string(version.what()) + '\n');
    } catch (const CLI::ArgumentMismatch& error) {
        return ParseStop::usage(mismatchMessage(error.what()));
    } catch (const CLI::ExtrasError& error) {
        return ParseStop::usage(extrasMessage(error.what()));
    } catch (const CLI::ParseError& error) {
        return ParseStop::usage(error.what());
    }
    return std::nullopt;
}

int reportStop(const ParseStop& stop, Streams& io, const std::string& command) {
    if (stop.status == kExitOk) {
        io.out << stop.text;
        return kExitOk;
    }
    return usageError(io, command, stop.text);
}

std::variant<std::vector<extract::ContactKind>, std::string> parseKinds(std::string_view list, KindScope scope) {
    std::vector<extract::ContactKind> kinds;
    if (list == "all") {
        std::copy_if(kAllKinds.begin(), kAllKinds.end(), std::back_inserter(kinds),
                     [scope](extract::ContactKind kind) { return inScope(kind, scope); });
        return kinds;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        const auto kind = extract::kindFromCommandLineName(name);
        if (kind == extract::ContactKind::WebAddress && !inScope(*kind, scope)) {
            return std::string("--kind http is not available: web addresses come from a page's links, not its text");
        }
        if (!kind) {
            return "bad --kind '" + std::string(list) + "' (" + kindNames(scope) + ", a comma-separated list, or all)";
        }
        if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) {
            kinds.push_back(*kind);
        }
        if (comma == list.size()) {
            return kinds;
        }
        start = comma + 1;
    }
}

std::string kindNames(KindScope scope) {
    return scope == KindScope::Harvest ? "email, fax, mobile, qq or http" : "email, fax, mobile or qq";
}

std::string versionText(const std::string& program) {
    return program + " " + kVersion;
}

} // namespace tarnwick::cli
