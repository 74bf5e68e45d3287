#include "cli/PageOptions.h"

namespace tarnwick::cli {

namespace {

const char* const kDescription =
    "Reads a saved result page (FILE, HTML as the engine served it) in the program's headless\n"
    "browser as if the engine had served it at ADDRESS, and prints what a harvest run would do with\n"
    "it: whether it is the engine's block page (and which marker says so), whether a further result\n"
    "page follows (and by which sign: a text line, a link, a missing footer), and the items of each\n"
    "kind the page yields. For web addresses it says how each was found: an attribute of the result,\n"
    "a parameter of the engine's link, the link itself, the engine's redirect (asked where it leads\n"
    "without loading the site; this needs the engine to answer), or, for an engine without result\n"
    "rules, any link of the page that is not the engine's. When an engine changes its pages, this\n"
    "shows what its rules in engines.json (or the built-in ones) still find.\n\n"
    "Formats:\n"
    "  text   a report for people, UTF-8\n"
    "  jsonl  one JSON object a line, UTF-8:\n"
    "           {\"verdict\":\"block\",\"blocked\":true,\"marker\":\"...\",\"marker_kind\":\"heading\"}\n"
    "           {\"verdict\":\"next_page\",\"follows\":true,\"sign\":\"link\",\"evidence\":\"https://...\"}\n"
    "           {\"kind\":\"http\",\"value\":\"https://...\",\"found_by\":\"attribute\"}";

const char* const kExitStatus =
    "Exit status: 0 the page was read (whatever it is); 1 the file cannot be read or the browser\n"
    "could not read the page; 2 bad usage (an unknown engine lists the engines).";

} // namespace

Parsed<PageOptions> parsePageOptions(const std::vector<std::string>& args) {
    PageOptions options;
    std::optional<std::string> kinds;
    std::string format = "text";
    auto app = makeCommandApp("tarnwick-cli page", "tarnwick-cli page --engine ENGINE [OPTIONS] FILE", kDescription);
    app->add_option("--engine", options.engine,
                    "a base URL that 'tarnwick-cli engines' prints, or an engine's short name")
        ->type_name("ENGINE")
        ->required();
    app->add_option("--address", options.address,
                    "the address the page is taken to come from (default: the engine's first query\n"
                    "address for \"test\")")
        ->type_name("URL");
    app->add_option("--kind", kinds,
                    "email, fax, mobile, qq or http, a comma-separated list of them, or all\n"
                    "(default: all)")
        ->type_name("KINDS");
    app->add_option("--format", format, "text (default) or jsonl")->type_name("FORMAT");
    app->add_option("--state-dir", options.stateDir,
                    "the folder of a user's engines.json (default: the desktop program's data folder)")
        ->type_name("DIR");
    app->add_option("FILE", options.pageFile, "the saved result page")->required();
    app->footer(kExitStatus);
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    if (format == "text") {
        options.format = PageReportFormat::Text;
    } else if (format == "jsonl") {
        options.format = PageReportFormat::Jsonl;
    } else {
        return ParseStop::usage("--format takes text or jsonl, not \"" + format + "\"");
    }
    auto parsedKinds = parseKinds(kinds.value_or("all"), KindScope::Harvest);
    if (auto* message = std::get_if<std::string>(&parsedKinds)) {
        return ParseStop::usage(*message);
    }
    options.kinds = std::get<std::vector<extract::ContactKind>>(parsedKinds);
    if (options.address && options.address->find("://") == std::string::npos) {
        return ParseStop::usage("--address takes an absolute address such as https://www.baidu.com/s?wd=test");
    }
    return options;
}

} // namespace tarnwick::cli
