#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/ChunkSource.h"
#include "cli/Commands.h"
#include "cli/ItemWriter.h"
#include "cli/PageLineBatcher.h"
#include "extract/ContactKind.h"
#include "extract/Extractors.h"
#include "extract/LineTriggers.h"
#include "extract/ResultList.h"
#include "text/Error.h"
#include "text/Gbk.h"
#include "text/Lines.h"

namespace tarnwick::cli {

namespace {

// About a result page's worth of lines: a batch's strings are reused for the next batch and stay
// in the processor's cache; much larger batches measured clearly slower.
constexpr std::size_t kBatchLines = 256;
// A UTF-8 character takes at most four bytes and becomes at least one GBK byte, so this many
// bytes of a UTF-8 line always hold its first 4096 GBK bytes in whole characters.
constexpr std::size_t kUtf8RawLineCap = 4 * text::kEditorLineCap + 8;

using Extractor = void (*)(const std::vector<std::string>&, const extract::ResultFn&);

// An extractor with the triggers every line it can take something from holds.
struct LineExtractor {
    Extractor extract = nullptr;
    extract::LineTriggers triggers;
};

struct ExtractOptions {
    LineExtractor extractor;
    bool dedupe = false;
    bool utf8 = false;
    std::vector<std::string> files;
};

void printHelp(std::ostream& out) {
    out << "Usage: tarnwick-cli extract --kind email|fax|mobile|qq [--dedupe] [--encoding gbk|utf-8] [FILE...]\n"
           "Reads the files in order (standard input when none is given, or for \"-\"), treats every line as\n"
           "a line of a result page's text (cut to its first 4096 bytes), extracts the contacts of the kind\n"
           "and prints each on its own line, in the order found.\n\n"
           "Options:\n"
           "  --kind KIND        email, fax, mobile or qq (web addresses need a page's links: not here)\n"
           "  --dedupe           drop an item equal to one printed before (the de-duplicate option)\n"
           "  --encoding NAME    gbk (default) or utf-8, for input and output\n"
           "  --help             show this text\n";
}

int usageError(Streams& io, const std::string& message) {
    return cli::usageError(io, "extract", message);
}

std::optional<LineExtractor> lineExtractorFor(extract::ContactKind kind) {
    switch (kind) {
    case extract::ContactKind::Email:
        return LineExtractor{&extract::ExtractEmails, extract::emailTriggers()};
    case extract::ContactKind::Fax:
        return LineExtractor{&extract::ExtractFaxNumbers, extract::faxTriggers()};
    case extract::ContactKind::Mobile:
        return LineExtractor{&extract::ExtractMobileNumbers, extract::mobileTriggers()};
    case extract::ContactKind::QQ:
        return LineExtractor{&extract::ExtractQQNumbers, extract::qqTriggers()};
    case extract::ContactKind::WebAddress:
        break;
    }
    return std::nullopt;
}

// The options, or the usage error's message.
std::optional<std::string> parseOptions(const Args& args, ExtractOptions& options) {
    if (!args.ok()) {
        return args.error();
    }
    const auto kindName = args.value("--kind");
    if (!kindName) {
        return std::string("missing --kind");
    }
    const auto kind = extract::kindFromCommandLineName(*kindName);
    if (kind == extract::ContactKind::WebAddress) {
        return std::string("--kind http is not available: web addresses come from a page's links, not its text");
    }
    const auto extractor = kind ? lineExtractorFor(*kind) : std::nullopt;
    if (!extractor) {
        return "bad --kind '" + *kindName + "' (email, fax, mobile or qq)";
    }
    options.extractor = *extractor;
    const std::string encoding = args.value("--encoding").value_or("gbk");
    if (encoding != "gbk" && encoding != "utf-8") {
        return "bad --encoding '" + encoding + "' (gbk or utf-8)";
    }
    options.utf8 = encoding == "utf-8";
    options.dedupe = args.flag("--dedupe");
    options.files = args.positionals();
    return std::nullopt;
}

// Prints every item the result list appends.
class PrintingObserver : public extract::ResultListObserver {
public:
    explicit PrintingObserver(ItemWriter& writer) : m_writer(writer) {}
    void resultAppended(const std::string& item, std::int32_t /*counter*/) override { m_writer.write(item); }
    void resultsCleared(std::int32_t /*counter*/) override {}

private:
    ItemWriter& m_writer;
};

// Every line is taken on its own, so the lines without a trigger, which give nothing, are not
// handed over at all.
PageLineBatcher makeBatcher(const ExtractOptions& options, const extract::ResultFn& addResult) {
    auto onBatch = [extract = options.extractor.extract, &addResult](const std::vector<std::string>& lines) {
        extract(lines, addResult);
    };
    PageLineBatcher batcher = options.utf8
                                  ? PageLineBatcher(kBatchLines, text::kEditorLineCap, onBatch, kUtf8RawLineCap,
                                                    [](std::string& line) { line = gbk::fromUtf8(line); })
                                  : PageLineBatcher(kBatchLines, text::kEditorLineCap, onBatch);
    batcher.passOverLinesWithout(options.extractor.triggers);
    return batcher;
}

void pump(ChunkSource& source, PageLineBatcher& batcher) {
    for (std::string_view chunk = source.next(); !chunk.empty(); chunk = source.next()) {
        batcher.feed(chunk);
    }
    batcher.endInput();
}

void pumpInputs(const ExtractOptions& options, Streams& io, PageLineBatcher& batcher) {
    if (options.files.empty()) {
        StreamChunkSource source(io.in);
        pump(source, batcher);
    }
    for (const std::string& file : options.files) {
        if (file == "-") {
            StreamChunkSource source(io.in);
            pump(source, batcher);
        } else {
            FileChunkSource source(file);
            pump(source, batcher);
        }
    }
}

// Extracts from every input in order. When an input cannot be read, what the inputs before it
// hold is still extracted and printed before the error is raised.
void runExtraction(const ExtractOptions& options, Streams& io, ItemWriter& writer) {
    extract::ResultList results;
    PrintingObserver printer(writer);
    results.setObserver(&printer);
    const extract::ResultFn addResult =
        options.dedupe ? extract::ResultFn([&](std::string_view item) { results.AddResult(item, true); })
                       : extract::ResultFn([&](std::string_view item) { writer.write(item); });
    PageLineBatcher batcher = makeBatcher(options, addResult);
    try {
        pumpInputs(options, io, batcher);
    } catch (const Error&) {
        batcher.flush();
        throw;
    }
    batcher.flush();
}

} // namespace

int commandExtract(const std::vector<std::string>& args, Streams& io) {
    const Args parsed(args, {"--kind", "--encoding"}, {"--dedupe"});
    if (parsed.help()) {
        printHelp(io.out);
        return kExitOk;
    }
    ExtractOptions options;
    if (const auto error = parseOptions(parsed, options)) {
        return usageError(io, *error);
    }
    ItemWriter writer(io.out, options.utf8);
    try {
        runExtraction(options, io, writer);
        writer.flush();
    } catch (const Error& error) {
        try {
            writer.flush(); // the items found before the failure
        } catch (const Error&) {
        }
        io.err << "tarnwick-cli extract: " << error.what() << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace tarnwick::cli
