/*
 * Implements the extract command. Its arguments become ExtractOptions; execute opens the output,
 * wraps it in a record writer, and pumps each input through a ChunkSource into a PageLineBatcher,
 * which cuts lines, converts UTF-8 input to GBK, numbers lines and hands them over in batches.
 * LineExtraction hands each batch to one KindExtraction per chosen kind, which runs its extractor
 * and writes what it reports, filtering repeats with --dedupe. On a read failure what was read
 * before is still extracted, and standard output is flushed before the error is reported.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/ChunkSource.h"
#include "cli/Commands.h"
#include "cli/PageLineBatcher.h"
#include "extract/ContactKind.h"
#include "extract/Extractors.h"
#include "extract/LineTriggers.h"
#include "extract/ResultList.h"
#include "formats/OutputSink.h"
#include "formats/Records.h"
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

// Only the four page-text kinds have an extractor; WebAddress gets null, so it must not reach
// KindExtraction, whose run calls the pointer.
Extractor extractorFor(extract::ContactKind kind) {
    switch (kind) {
    case extract::ContactKind::Email:
        return &extract::extractEmails;
    case extract::ContactKind::Fax:
        return &extract::extractFaxNumbers;
    case extract::ContactKind::Mobile:
        return &extract::extractMobileNumbers;
    case extract::ContactKind::QQ:
        return &extract::extractQQNumbers;
    case extract::ContactKind::WebAddress:
        break;
    }
    return nullptr;
}

// WebAddress gets an empty trigger set.
extract::LineTriggers triggersFor(extract::ContactKind kind) {
    switch (kind) {
    case extract::ContactKind::Email:
        return extract::emailTriggers();
    case extract::ContactKind::Fax:
        return extract::faxTriggers();
    case extract::ContactKind::Mobile:
        return extract::mobileTriggers();
    case extract::ContactKind::QQ:
        return extract::qqTriggers();
    case extract::ContactKind::WebAddress:
        break;
    }
    return {};
}

// One chosen kind: its extractor, and with --dedupe the items it listed, its own duplicate filter.
class KindExtraction {
public:
    // The callbacks hold references to writer and line, which must outlive this object; line is
    // read at each write, so an item carries the number set just before its line was run.
    KindExtraction(extract::ContactKind kind, bool dedupe, formats::LineRecordWriter& writer, const std::uint64_t& line)
        : m_kind(kind), m_extract(extractorFor(kind)) {
        if (dedupe) {
            m_addResult = [this, &writer, &line](std::string_view item) {
                const auto before = m_listed.counter();
                m_listed.addResult(item, true);
                if (m_listed.counter() != before) {
                    writer.write(m_kind, item, line);
                }
            };
        } else {
            m_addResult = [this, &writer, &line](std::string_view item) { writer.write(m_kind, item, line); };
        }
    }
    // The callbacks capture this, so a copy would write into the original's list; copying is
    // deleted.
    KindExtraction(const KindExtraction&) = delete;
    KindExtraction& operator=(const KindExtraction&) = delete;

    // run is const, yet the dedupe callback changes m_listed through its captured this pointer.
    void run(const std::vector<std::string>& lines) const { m_extract(lines, m_addResult); }

private:
    extract::ContactKind m_kind;
    Extractor m_extract;
    extract::ResultList m_listed;
    extract::ResultFn m_addResult;
};

// Every line that can hold an item goes to each kind's extractor on its own, so each item is
// written with its line's number; for one line the kinds take their turns in the order chosen.
// One kind written as txt needs neither: its extractor takes the batch whole.
class LineExtraction {
public:
    // Each KindExtraction sits behind unique_ptr so its address, captured by its callback, stays
    // put while m_kinds grows; all of them read m_line by reference. m_singleLine starts with one
    // empty string, the slot each line is swapped into.
    LineExtraction(const ExtractOptions& options, formats::LineRecordWriter& writer)
        : m_wholeBatches(options.kinds.size() == 1 && options.format == formats::Format::Txt), m_singleLine(1) {
        for (const extract::ContactKind kind : options.kinds) {
            m_kinds.push_back(std::make_unique<KindExtraction>(kind, options.dedupe, writer, m_line));
        }
    }

    // In whole-batch mode m_line is never set, which txt needs no more than that, as it writes no
    // line's number.
    void batch(std::vector<std::string>& lines, std::span<const std::uint64_t> lineNumbers) {
        if (m_wholeBatches) {
            m_kinds.front()->run(lines);
            return;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            m_line = lineNumbers[i];
            m_singleLine.front().swap(lines[i]);
            for (const auto& kind : m_kinds) {
                kind->run(m_singleLine);
            }
            m_singleLine.front().swap(lines[i]);
        }
    }

private:
    bool m_wholeBatches;
    std::vector<std::unique_ptr<KindExtraction>> m_kinds;
    std::vector<std::string> m_singleLine;
    std::uint64_t m_line = 0;
};

// With one kind, the lines without its triggers, which give nothing, are not handed over at all.
PageLineBatcher makeBatcher(const ExtractOptions& options, LineExtraction& extraction) {
    // The callback holds extraction by reference, so the returned batcher must not outlive it.
    auto onBatch = [&extraction](std::vector<std::string>& lines, std::span<const std::uint64_t> lineNumbers) {
        extraction.batch(lines, lineNumbers);
    };
    // With UTF-8 input a line may run to kUtf8RawLineCap bytes before the callback converts it to
    // GBK.
    PageLineBatcher batcher = options.utf8
                                  ? PageLineBatcher(kBatchLines, text::kEditorLineCap, onBatch, kUtf8RawLineCap,
                                                    [](std::string& line) { line = gbk::fromUtf8(line); })
                                  : PageLineBatcher(kBatchLines, text::kEditorLineCap, onBatch);
    // Only with one kind: with several, a line lacking one kind's triggers may still hold another
    // kind's items.
    if (options.kinds.size() == 1) {
        batcher.passOverLinesWithout(triggersFor(options.kinds.front()));
    }
    batcher.numberLines(options.format != formats::Format::Txt); // txt writes no line numbers
    return batcher;
}

void pump(ChunkSource& source, PageLineBatcher& batcher) {
    // An empty chunk ends the input, after which endInput is called once for it.
    for (std::string_view chunk = source.next(); !chunk.empty(); chunk = source.next()) {
        batcher.feed(chunk);
    }
    batcher.endInput();
}

void pumpInputs(const ExtractOptions& options, Streams& io, PageLineBatcher& batcher) {
    // With no files standard input is read once; each "-" reads it again, and a stream already at
    // its end gives an empty chunk at once.
    if (options.files.empty()) {
        StreamChunkSource source(io.in);
        pump(source, batcher);
    }
    for (const std::string& file : options.files) {
        if (file == "-") {
            StreamChunkSource source(io.in);
            pump(source, batcher);
        } else {
            // Each source is destroyed at the end of its iteration, closing the file before the
            // next opens; a failed open throws out of here.
            FileChunkSource source(file);
            pump(source, batcher);
        }
    }
}

// Extracts from every input in order. When an input cannot be read, what the inputs before it
// hold is still extracted and written before the error is raised.
void runExtraction(const ExtractOptions& options, Streams& io, formats::LineRecordWriter& writer) {
    LineExtraction extraction(options, writer);
    PageLineBatcher batcher = makeBatcher(options, extraction);
    try {
        pumpInputs(options, io, batcher);
    } catch (const Error&) {
        // flush hands over the lines still buffered, so items from the inputs read before the
        // failure are written before the error goes on.
        batcher.flush();
        throw;
    }
    batcher.flush();
}

std::unique_ptr<formats::OutputSink> openOutput(const ExtractOptions& options, Streams& io) {
    // "-" writes to the command's out stream; any other name goes to a ReplacingFileOutput.
    if (options.output == "-") {
        return std::make_unique<formats::StreamOutput>(io.out);
    }
    return std::make_unique<formats::ReplacingFileOutput>(options.output);
}

int execute(const ExtractOptions& options, Streams& io) {
    try {
        const std::unique_ptr<formats::OutputSink> output = openOutput(options, io);
        // txt lines end in "\n" and are UTF-8 only with --encoding utf-8.
        formats::LineRecordWriter writer(options.format, *output, {.txtLineEnd = "\n", .txtUtf8 = options.utf8});
        try {
            runExtraction(options, io, writer);
        } catch (const Error&) {
            // Only standard output is flushed; a file output is left without finish, which runs
            // only after every input was read.
            if (options.output == "-") {
                output->flush(); // standard output keeps the items found before the failure
            }
            throw;
        }
        output->finish();
    } catch (const Error& error) {
        // Errors from opening the output as well as from reading end here with kExitFailure.
        io.err << "tarnwick-cli extract: " << messageWithReason(error) << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

Parsed<ExtractOptions> parseExtractArgs(const std::vector<std::string>& args) {
    const auto app = makeCommandApp(
        "tarnwick-cli extract",
        "tarnwick-cli extract --kind KINDS [--dedupe] [--encoding gbk|utf-8] [--format txt|csv|jsonl] [-o FILE] "
        "[FILE...]",
        "Reads the files in order (standard input when none is given, or for \"-\"), treats every line as\n"
        "a line of a result page's text (cut to its first 4096 bytes), extracts the contacts of the kinds\n"
        "and writes them in the order found (for one line, kind after kind in the order named).\n\n"
        "Formats:\n"
        "  txt    the item alone, one a line (GBK, or UTF-8 with --encoding utf-8):\n"
        "           info@shop.example.cn\n"
        "  csv    RFC 4180, UTF-8, a header row:\n"
        "           kind,value,line\n"
        "           email,info@shop.example.cn,12\n"
        "  jsonl  one JSON object a line, UTF-8:\n"
        "           {\"kind\":\"email\",\"value\":\"info@shop.example.cn\",\"line\":12}\n"
        "line is the item's input line, from 1, counted on through all inputs in order.");
    ExtractOptions options;
    // kinds stays empty unless --kind is given, which tells a missing option apart from a bad
    // value.
    std::optional<std::string> kinds;
    std::string encoding = "gbk";
    std::string format = "txt";
    app->add_option("--kind", kinds,
                    "email, fax, mobile or qq, a comma-separated list of them (email,mobile,qq),\n"
                    "or all (web addresses need a page's links: not here)")
        ->type_name("KINDS");
    app->add_flag("--dedupe", options.dedupe,
                  "drop an item equal to one of its kind written before (the de-duplicate option);\n"
                  "each kind has its own filter")
        ->disable_flag_override();
    app->add_option("--encoding", encoding, "gbk (default) or utf-8: the input, and the output in txt")
        ->type_name("NAME");
    app->add_option("--format", format, "txt (default), csv or jsonl")->type_name("FORMAT");
    app->add_option("-o,--output", options.output,
                    "write to FILE, which is replaced only when all went well\n"
                    "(default and \"-\": standard output)")
        ->type_name("FILE");
    // An empty type name keeps the help from printing a type after FILE.
    app->add_option("FILE", options.files, "the page text to read (\"-\": standard input)")->type_name("");
    if (auto stop = parseArgs(*app, args)) {
        return *stop;
    }
    // The checks run in order: --kind present and valid, then encoding, format and a non-empty
    // output name; the first failure is the one reported.
    if (!kinds) {
        return ParseStop::usage("missing --kind");
    }
    // parseKinds gives either the kinds for page text or an error message.
    auto parsedKinds = parseKinds(*kinds, KindScope::PageText);
    if (auto* message = std::get_if<std::string>(&parsedKinds)) {
        return ParseStop::usage(*message);
    }
    options.kinds = std::get<std::vector<extract::ContactKind>>(std::move(parsedKinds));
    if (encoding != "gbk" && encoding != "utf-8") {
        return ParseStop::usage("bad --encoding '" + encoding + "' (gbk or utf-8)");
    }
    options.utf8 = encoding == "utf-8";
    const auto parsedFormat = formats::formatFromName(format);
    if (!parsedFormat) {
        return ParseStop::usage("bad --format '" + format + "' (txt, csv or jsonl)");
    }
    options.format = *parsedFormat;
    // An empty name from "-o ''" is refused here rather than reaching openOutput.
    if (options.output.empty()) {
        return ParseStop::usage("-o needs a file name (or \"-\" for standard output)");
    }
    return options;
}

int commandExtract(const std::vector<std::string>& args, Streams& io) {
    return parseAndRun<ExtractOptions>(args, io, "extract", parseExtractArgs, execute);
}

} // namespace tarnwick::cli
