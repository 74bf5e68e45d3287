#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "extract/ContactKind.h"

// What every subcommand's option parsing shares: one help layout, one way of reporting bad usage,
// and parsing that runs nothing, so a command line can be checked (or fuzzed) on its own.
namespace tarnwick::cli {

// Parsing stopped without options to run with: help text for stdout (kExitOk) or the message of
// bad usage for stderr (kExitUsage).
struct ParseStop {
    int status = kExitOk;
    std::string text;

    static ParseStop help(std::string text) { return {kExitOk, std::move(text)}; }
    static ParseStop usage(std::string message) { return {kExitUsage, std::move(message)}; }
};

// A subcommand's parsed options, or where parsing stopped.
template <typename Options> using Parsed = std::variant<Options, ParseStop>;

// An app in the layout every subcommand's help shares: the usage line, the description, the
// positionals and options with their texts, then the exit statuses. command: "tarnwick-cli url".
std::unique_ptr<CLI::App> makeCommandApp(const std::string& command, const std::string& usage,
                                         const std::string& description);

// Parses args (without the command's name) into the options bound to app. Returns the stop for
// --help (the help text) and for bad usage (the message), none when the options are set.
// "--opt value" and "--opt=value" both work; an option not in the app is reported as
// "unknown option NAME", a missing value as "option NAME needs a value".
std::optional<ParseStop> parseArgs(CLI::App& app, const std::vector<std::string>& args);

// Writes a stop out: help text to stdout, bad usage (with where to find the usage) to stderr.
// command: the subcommand's name ("url"). Returns the exit status.
int reportStop(const ParseStop& stop, Streams& io, const std::string& command);

// Runs a subcommand: parses args with parse and runs execute on the options, or reports the stop.
template <typename Options, typename Parse, typename Execute>
int parseAndRun(const std::vector<std::string>& args, Streams& io, const std::string& command, Parse&& parse,
                Execute&& execute) {
    Parsed<Options> parsed = parse(args);
    if (auto* stop = std::get_if<ParseStop>(&parsed)) {
        return reportStop(*stop, io, command);
    }
    return execute(std::get<Options>(parsed), io);
}

// Which kinds a kinds list may name: web addresses need a page's links, so only a harvest run
// can take them.
enum class KindScope { PageText, Harvest };

// A kinds list: contact kinds' command-line names separated by commas ("email,mobile,qq"), each
// kept once in the order first named, or "all" (every kind of the scope, in the radio buttons'
// order). The kinds, or the message of bad usage.
std::variant<std::vector<extract::ContactKind>, std::string> parseKinds(std::string_view list, KindScope scope);

// "email, fax, mobile or qq" or with "http" for a harvest: the names a kinds list may hold.
std::string kindNames(KindScope scope);

// "tarnwick-cli 2.5": what --version prints.
std::string versionText(const std::string& program);

} // namespace tarnwick::cli
