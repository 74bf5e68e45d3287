// Feeds arbitrary page text to the streaming extract path and checks it against the extraction of
// the whole page: the same items in the same order, with their lines. The first three bytes choose
// the kinds and their order, --dedupe, the encoding, the format and the size of the chunks the text
// is fed in; the rest is the page.
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "cli/Cli.h"
#include "cli/PageLineBatcher.h"
#include "extract/ContactKind.h"
#include "extract/Extractors.h"
#include "extract/LineTriggers.h"
#include "extract/ResultList.h"
#include "formats/OutputSink.h"
#include "formats/Records.h"
#include "text/Gbk.h"
#include "text/Lines.h"

namespace {

using namespace tarnwick;
using extract::ContactKind;
using fuzz::require;

using Extractor = void (*)(const std::vector<std::string>&, const extract::ResultFn&);

struct KindRules {
    ContactKind kind;
    Extractor extractor;
    extract::LineTriggers (*triggers)();
};

const KindRules kRules[] = {
    {ContactKind::Email, &extract::extractEmails, &extract::emailTriggers},
    {ContactKind::Fax, &extract::extractFaxNumbers, &extract::faxTriggers},
    {ContactKind::Mobile, &extract::extractMobileNumbers, &extract::mobileTriggers},
    {ContactKind::QQ, &extract::extractQQNumbers, &extract::qqTriggers},
};

struct Choice {
    std::vector<const KindRules*> kinds;
    bool dedupe = false;
    bool utf8 = false;
    formats::Format format = formats::Format::Txt;
    std::size_t chunkSize = 1;
    bool passOver = false;
};

Choice choose(std::uint8_t kinds, std::uint8_t options, std::uint8_t chunk) {
    Choice choice;
    for (std::size_t i = 0; i < 4; ++i) {
        // The high half of the byte turns the order round: the kinds take their turns as named.
        const std::size_t rule = (kinds & 0x10) != 0 ? 3 - i : i;
        if ((kinds >> rule & 1) != 0) {
            choice.kinds.push_back(&kRules[rule]);
        }
    }
    if (choice.kinds.empty()) {
        choice.kinds.push_back(&kRules[0]);
    }
    choice.dedupe = (options & 1) != 0;
    choice.utf8 = (options & 2) != 0;
    choice.format = (options >> 2 & 3) == 1   ? formats::Format::Csv
                    : (options >> 2 & 3) == 2 ? formats::Format::Jsonl
                                              : formats::Format::Txt;
    choice.passOver = (options & 16) != 0;
    choice.chunkSize = 1 + chunk;
    return choice;
}

// One kind's items from some lines, through its own duplicate filter when --dedupe is given.
class KindItems {
public:
    KindItems(const KindRules& rules, bool dedupe) : m_rules(rules), m_dedupe(dedupe) {}

    std::vector<std::string> from(const std::vector<std::string>& lines) {
        std::vector<std::string> items;
        m_rules.extractor(lines, [&](std::string_view item) {
            const auto before = m_listed.counter();
            m_listed.addResult(item, m_dedupe);
            if (m_listed.counter() != before) {
                items.emplace_back(item);
            }
        });
        return items;
    }

private:
    const KindRules& m_rules;
    bool m_dedupe;
    extract::ResultList m_listed;
};

// What extract writes, line by line and kind after kind; each kind's items are also those of the
// whole page at once, as every extractor takes each line on its own.
std::string expectedOutput(const Choice& choice, const std::vector<std::string>& pageLines) {
    formats::StringOutput output;
    formats::LineRecordWriter writer(choice.format, output, {.txtLineEnd = "\n", .txtUtf8 = choice.utf8});
    std::map<const KindRules*, KindItems> perLine;
    std::map<const KindRules*, std::vector<std::string>> found;
    for (const KindRules* kind : choice.kinds) {
        perLine.emplace(kind, KindItems(*kind, choice.dedupe));
    }
    std::vector<std::string> single(1);
    for (std::size_t i = 0; i < pageLines.size(); ++i) {
        single.front() = pageLines[i];
        for (const KindRules* kind : choice.kinds) {
            const std::vector<std::string> items = perLine.at(kind).from(single);
            require(items.empty() || extract::holdsTrigger(kind->triggers(), pageLines[i]),
                    "a line without a trigger of the kind yields nothing");
            for (const std::string& item : items) {
                writer.write(kind->kind, item, i + 1);
                found[kind].push_back(item);
            }
        }
    }
    output.flush();
    for (const KindRules* kind : choice.kinds) {
        require(KindItems(*kind, choice.dedupe).from(pageLines) == found[kind],
                "the whole page gives the items of its lines, in order");
    }
    return output.bytes();
}

std::string actualOutput(const Choice& choice, const std::string& page) {
    std::string kinds;
    for (const KindRules* kind : choice.kinds) {
        kinds += (kinds.empty() ? "" : ",") + std::string(extract::commandLineName(kind->kind));
    }
    std::vector<std::string> args{"extract", "--kind", kinds, "--format",
                                  choice.format == formats::Format::Csv     ? "csv"
                                  : choice.format == formats::Format::Jsonl ? "jsonl"
                                                                            : "txt"};
    if (choice.dedupe) {
        args.emplace_back("--dedupe");
    }
    if (choice.utf8) {
        args.insert(args.end(), {"--encoding", "utf-8"});
    }
    std::istringstream in(page);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run(args, cli::Streams{in, out, err}, cli::coreCommands());
    require(status == cli::kExitOk && err.str().empty(), "extract from standard input succeeds");
    return out.str();
}

// The batcher fed in chunks of any size hands over the page's lines with their numbers: all of
// them, or with the pass-over every one that holds a trigger.
void checkBatcher(const Choice& choice, std::string_view page, const std::vector<std::string>& pageLines) {
    std::vector<std::uint64_t> handed;
    auto onBatch = [&](std::vector<std::string>& lines, std::span<const std::uint64_t> numbers) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            require(numbers[i] >= 1 && numbers[i] <= pageLines.size() && lines[i] == pageLines[numbers[i] - 1],
                    "a line handed over is the page's line of its number");
            require(handed.empty() || numbers[i] > handed.back(), "lines are handed over in order");
            handed.push_back(numbers[i]);
        }
    };
    cli::PageLineBatcher batcher =
        choice.utf8 ? cli::PageLineBatcher(3, text::kEditorLineCap, onBatch, 4 * text::kEditorLineCap + 8,
                                           [](std::string& line) { line = gbk::fromUtf8(line); })
                    : cli::PageLineBatcher(3, text::kEditorLineCap, onBatch);
    const extract::LineTriggers triggers = choice.kinds.front()->triggers();
    if (choice.passOver) {
        batcher.passOverLinesWithout(triggers);
    }
    for (std::size_t at = 0; at < page.size(); at += choice.chunkSize) {
        batcher.feed(page.substr(at, choice.chunkSize));
    }
    batcher.endInput();
    batcher.flush();
    std::size_t next = 0;
    for (std::uint64_t number = 1; number <= pageLines.size(); ++number) {
        if (!choice.passOver || extract::holdsTrigger(triggers, pageLines[number - 1])) {
            require(next < handed.size() && handed[next] == number, "every line that can give an item is handed over");
            ++next;
        }
    }
    require(next == handed.size(), "no other line is handed over");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const Choice choice = choose(data[0], data[1], data[2]);
    const std::string page(reinterpret_cast<const char*>(data) + 3, size - 3);
    const std::vector<std::string> pageLines = text::splitEditorLines(choice.utf8 ? gbk::fromUtf8(page) : page);
    require(actualOutput(choice, page) == expectedOutput(choice, pageLines),
            "the streamed extract writes what the whole page gives");
    checkBatcher(choice, page, pageLines);
    return 0;
}
