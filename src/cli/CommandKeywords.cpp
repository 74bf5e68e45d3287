#include <ostream>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/Lines.h"
#include "text/TextFile.h"
#include "tools/KeywordBuilder.h"

namespace tarnwick::cli {

namespace {

void printKeywordsHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli keywords --products FILE --markers FILE -o OUTPUT [--encoding gbk|utf-8]\n"
           "Writes OUTPUT with every line of the products file joined by one space to every line of the\n"
           "markers file, grouped by product line, each followed by CR LF. Lines are used as they stand\n"
           "(no trimming, an empty line is a line, each cut to 4096 bytes); an empty list gives an empty\n"
           "file. Files are GBK unless --encoding utf-8 is given (then all three are UTF-8).\n"
           "Exit status: 0 success, 1 a file that cannot be read or written, 2 bad usage.\n";
}

struct KeywordsOptions {
    std::string products;
    std::string markers;
    std::string output;
    bool utf8 = false;
};

// The options, or an error text for bad usage.
std::optional<KeywordsOptions> keywordsOptions(const Args& parsed, std::string& error) {
    const auto output = parsed.value("-o") ? parsed.value("-o") : parsed.value("--output");
    const auto encoding = parsed.value("--encoding").value_or("gbk");
    if (!parsed.ok()) {
        error = parsed.error();
    } else if (!parsed.value("--products") || !parsed.value("--markers") || !output) {
        error = "needs --products FILE, --markers FILE and -o OUTPUT";
    } else if (!parsed.positionals().empty()) {
        error = "takes no other arguments";
    } else if (encoding != "gbk" && encoding != "utf-8") {
        error = "--encoding is gbk or utf-8";
    } else {
        return KeywordsOptions{*parsed.value("--products"), *parsed.value("--markers"), *output, encoding == "utf-8"};
    }
    return std::nullopt;
}

std::vector<std::string> readLines(const std::string& path, bool utf8) {
    const std::string bytes = textfile::read(path);
    return text::splitEditorLines(utf8 ? gbk::fromUtf8(bytes) : bytes);
}

} // namespace

int commandKeywords(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args, {"--products", "--markers", "-o", "--output", "--encoding"}, {});
    if (parsed.help()) {
        printKeywordsHelp(io.out);
        return kExitOk;
    }
    std::string usageError;
    const std::optional<KeywordsOptions> options = keywordsOptions(parsed, usageError);
    if (!options) {
        return cli::usageError(io, "keywords", usageError);
    }
    try {
        const std::string built = tools::buildKeywordText(readLines(options->products, options->utf8),
                                                          readLines(options->markers, options->utf8));
        tools::saveKeywordText(options->output, options->utf8 ? gbk::toUtf8(built) : built);
    } catch (const Error& error) {
        io.err << "tarnwick-cli keywords: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace tarnwick::cli
