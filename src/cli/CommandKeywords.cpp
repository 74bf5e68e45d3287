#include <ostream>

#include "cli/Commands.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/Lines.h"
#include "text/TextFile.h"
#include "tools/KeywordBuilder.h"

namespace tarnwick::cli {

namespace {

std::vector<std::string> readLines(const std::string& path, bool utf8) {
    const std::string bytes = textfile::read(path);
    return text::splitEditorLines(utf8 ? gbk::fromUtf8(bytes) : bytes);
}

} // namespace

Parsed<KeywordsOptions> parseKeywordsArgs(const std::vector<std::string>& args) {
    const auto app =
        makeCommandApp("tarnwick-cli keywords",
                       "tarnwick-cli keywords --products FILE --markers FILE -o OUTPUT [--encoding gbk|utf-8]",
                       "Writes OUTPUT with every line of the products file joined by one space to every line of the\n"
                       "markers file, grouped by product line, each followed by CR LF. Lines are used as they stand\n"
                       "(no trimming, an empty line is a line, each cut to 4096 bytes); an empty list gives an empty\n"
                       "file. Files are GBK unless --encoding utf-8 is given (then all three are UTF-8).");
    KeywordsOptions options;
    std::string encoding = "gbk";
    app->add_option("--products", options.products, "the product or category words, one a line")->type_name("FILE");
    app->add_option("--markers", options.markers, "the contact markers, one a line")->type_name("FILE");
    app->add_option("-o,--output", options.output, "the keyword list written")->type_name("OUTPUT");
    app->add_option("--encoding", encoding, "gbk (default) or utf-8, for all three files")->type_name("NAME");
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    if (options.products.empty() || options.markers.empty() || options.output.empty()) {
        return ParseStop::usage("needs --products FILE, --markers FILE and -o OUTPUT");
    }
    if (encoding != "gbk" && encoding != "utf-8") {
        return ParseStop::usage("--encoding is gbk or utf-8");
    }
    options.utf8 = encoding == "utf-8";
    return options;
}

int commandKeywords(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<KeywordsOptions>(
        args, io, "keywords", parseKeywordsArgs, [](const KeywordsOptions& options, Streams& streams) {
            try {
                tools::writeKeywordFile(options.output, readLines(options.products, options.utf8),
                                        readLines(options.markers, options.utf8),
                                        options.utf8 ? &gbk::toUtf8 : nullptr);
            } catch (const Error& error) {
                streams.err << "tarnwick-cli keywords: " << messageWithReason(error) << '\n';
                return kExitFailure;
            }
            return kExitOk;
        });
}

} // namespace tarnwick::cli
