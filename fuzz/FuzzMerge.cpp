// Feeds arbitrary bytes to the merge, as up to three input files (cut at NUL bytes), and checks its
// promises: the lines come out sorted, no two of them equal ignoring letter case, every input line
// represented by the first of its spellings, the same result however the work is shared, and the
// file holds those lines with CR LF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "text/Lines.h"
#include "text/TextFile.h"
#include "text/TextPrimitives.h"
#include "tools/CaselessCollator.h"
#include "tools/DistinctLines.h"
#include "tools/Merge.h"

namespace {

using namespace tarnwick;
using fuzz::require;

// The collator the merge uses with LC_ALL=C, and one whose order differs from the code points'.
const tools::CaselessCollator& collator(bool chinese) {
    static const tools::CaselessCollator root("");
    static const tools::CaselessCollator pinyin("zh_CN");
    return chinese ? pinyin : root;
}

// <0, 0 or >0 as a's whole sort key compares with b's.
int compareKeys(const tools::CaselessCollator& collator, std::string_view a, std::string_view b) {
    std::vector<std::uint8_t> keys;
    const std::size_t aLength = collator.appendKey(a, keys);
    collator.appendKey(b, keys);
    return std::strcmp(reinterpret_cast<const char*>(keys.data()),
                       reinterpret_cast<const char*>(keys.data() + aLength));
}

// <0, 0 or >0 as the first 32 key bytes compare, those the sort goes by first.
int comparePrefixes(const tools::CaselessCollator& collator, std::string_view a, std::string_view b) {
    std::uint8_t aPrefix[32] = {};
    std::uint8_t bPrefix[32] = {};
    collator.keyPrefix(a, aPrefix, sizeof aPrefix);
    collator.keyPrefix(b, bPrefix, sizeof bPrefix);
    return std::memcmp(aPrefix, bPrefix, sizeof aPrefix);
}

void checkOrder(const tools::CaselessCollator& collator, const std::vector<std::string_view>& lines,
                const std::vector<std::uint32_t>& kept) {
    for (std::size_t i = 1; i < kept.size(); ++i) {
        const std::string_view before = lines[kept[i - 1]];
        const std::string_view after = lines[kept[i]];
        const int prefixes = comparePrefixes(collator, before, after);
        require(prefixes <= 0, "lines are sorted by their key prefixes");
        if (prefixes == 0) {
            const int keys = compareKeys(collator, before, after);
            require(keys <= 0, "lines with equal key prefixes are sorted by their keys");
            require(keys < 0 || collator.tieText(before) < collator.tieText(after),
                    "lines with equal keys are sorted by their folded text");
        }
    }
}

// Every spelling of a line (its tie text) once, by the first line that has it.
void checkDistinctAndComplete(const tools::CaselessCollator& collator, const std::vector<std::string_view>& lines,
                              const std::vector<std::uint32_t>& kept) {
    std::map<std::u16string, std::uint32_t> first;
    for (std::uint32_t i = 0; i < lines.size(); ++i) {
        first.emplace(collator.tieText(lines[i]), i);
    }
    require(kept.size() == first.size(), "one line is kept for every line differing beyond letter case");
    for (const std::uint32_t line : kept) {
        const auto found = first.find(collator.tieText(lines[line]));
        require(found != first.end() && found->second == line, "the spelling met first is kept");
    }
}

// Equal but for the letter case of ASCII letters that stand as characters of their own (not the
// second byte of a double-byte character): told apart here without the collator's own rules.
bool equalButForAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t at = 0; at < a.size();) {
        const std::size_t length = text::charLength(a, at);
        if (length != text::charLength(b, at)) {
            return false;
        }
        for (std::size_t i = at; i < at + length; ++i) {
            const auto lower = [length](char c) {
                return length == 1 && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            };
            if (lower(a[i]) != lower(b[i])) {
                return false;
            }
        }
        at += length;
    }
    return true;
}

// No two kept lines are one line ignoring case, by two rules of its own: ASCII letter case alone,
// and for lines that are whole GBK, ICU's full case folding of the whole line.
void checkNoCaselessPair(const std::vector<std::string_view>& lines, const std::vector<std::uint32_t>& kept) {
    std::vector<std::u16string> folded(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        tools::CaselessCollator::foldWhole(lines[kept[i]], folded[i]);
        if (folded[i].find(u'\uFFFD') != std::u16string::npos) {
            folded[i].clear(); // no whole GBK: its bytes count, not its decoded text
        }
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            require(!equalButForAsciiCase(lines[kept[i]], lines[kept[j]]), "no two lines differ in ASCII case only");
            require(folded[i].empty() || folded[i] != folded[j], "no two lines fold to one text");
        }
    }
}

void checkMergeFile(const std::vector<std::string_view>& files, const std::vector<std::string_view>& lines,
                    const std::vector<std::uint32_t>& kept) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.size(); ++i) {
        paths.push_back(fuzz::scratchFolder().file("in" + std::to_string(i)));
        textfile::writeAtomically(paths.back(), files[i]);
    }
    const std::string output = fuzz::scratchFolder().file("out");
    const tools::MergeOutcome outcome = tools::mergeFiles(paths, output);
    require(!outcome.error && !outcome.warning, "a merge of readable files succeeds");
    require(outcome.lineCount == kept.size(), "the count is that of the lines kept");
    std::string expected;
    for (const std::uint32_t line : kept) {
        expected += std::string(lines[line]) + "\r\n";
    }
    require(textfile::read(output) == expected, "the file holds the kept lines with CR LF");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The merge of files sorts as the root collation does.
    ::setenv("LC_ALL", "C", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> files =
        fuzz::splitAtNul(std::string_view(reinterpret_cast<const char*>(data), size), 3);
    std::vector<std::string_view> lines;
    for (const std::string_view file : files) {
        text::forEachLine(file, [&lines](std::string_view line) { lines.push_back(line); });
    }

    const bool chinese = size % 2 == 1;
    const tools::CaselessCollator& chosen = collator(chinese);
    const std::vector<std::uint32_t> kept = tools::distinctLinesInOrder(lines, chosen, 1);
    require(tools::distinctLinesInOrder(lines, chosen, 3) == kept, "the result does not depend on the threads");
    checkOrder(chosen, lines, kept);
    checkDistinctAndComplete(chosen, lines, kept);
    checkNoCaselessPair(lines, kept);
    if (!chinese) {
        checkMergeFile(files, lines, kept);
    }
    return 0;
}
