// Feeds arbitrary bytes to the csv and jsonl record readers that the merge of result files uses:
// a file may be anything a user names. Every record read must be a piece of the input, UTF-8 text
// without a byte-order mark in front, and a csv record read again under its header must give the
// same kind and value (so no header row is ever taken for a record).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/RecordReader.h"
#include "text/Error.h"
#include "text/Utf8.h"

namespace {

using namespace tarnwick;

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool within(std::string_view part, std::string_view whole) {
    return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

// What a merge may copy into its UTF-8 output as it stands.
void requireCleanText(std::string_view text) {
    require(utf8::isValid(text), "a record is UTF-8 text");
    require(!text.starts_with(utf8::kByteOrderMark), "no record begins with a byte-order mark");
}

void readCsv(std::string_view input) {
    try {
        const auto read = formats::readCsvRecords(input, [&](const formats::RecordText& record) {
            require(within(record.text, input) && !record.text.empty(), "a csv record is a piece of the input");
            require(record.line >= 2, "a csv record comes after its header");
            requireCleanText(record.text);
        });
        if (!read) {
            return;
        }
        require(within(read->text, input), "the header is a piece of the input");
        requireCleanText(read->text);
        // Each record again, alone under its header.
        formats::readCsvRecords(input, [&](const formats::RecordText& record) {
            const std::string again = std::string(read->text) + "\r\n" + std::string(record.text) + "\r\n";
            int seen = 0;
            formats::readCsvRecords(again, [&](const formats::RecordText& alone) {
                ++seen;
                require(alone.kind == record.kind && alone.value == record.value, "a record reads the same alone");
            });
            require(seen == 1, "a record read alone is one record");
        });
    } catch (const Error&) {
        // Text that is no csv file is refused with a message, never more.
    }
}

void readJsonLines(std::string_view input) {
    try {
        formats::readJsonLinesRecords(input, [&](const formats::RecordText& record) {
            require(within(record.text, input) && record.text.find('\n') == std::string_view::npos,
                    "a jsonl record is a line of the input");
            requireCleanText(record.text);
        });
    } catch (const Error&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    readCsv(input);
    readJsonLines(input);
    return 0;
}
