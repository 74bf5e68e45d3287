#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/PageLineBatcher.h"
#include "extract/LineTriggers.h"
#include "support/CaseName.h"
#include "text/Lines.h"

namespace tarnwick::cli {
namespace {

using Lines = std::vector<std::string>;

// Collects what a batcher hands over: all lines, and the size of each batch.
struct Collected {
    Lines lines;
    std::vector<std::uint64_t> lineNumbers;
    std::vector<std::size_t> batchSizes;

    PageLineBatcher::BatchFn sink() {
        return [this](const Lines& batch, std::span<const std::uint64_t> numbers) {
            lineNumbers.insert(lineNumbers.end(), numbers.begin(), numbers.end());
            lines.insert(lines.end(), batch.begin(), batch.end());
            batchSizes.push_back(batch.size());
        };
    }
};

Collected splitInChunks(const std::string& text, std::size_t chunkSize, std::size_t lineCap = 4096,
                        extract::LineTriggers triggers = {}) {
    Collected collected;
    PageLineBatcher batcher(3, lineCap, collected.sink());
    batcher.passOverLinesWithout(triggers);
    for (std::size_t at = 0; at < text.size(); at += chunkSize) {
        batcher.feed(std::string_view(text).substr(at, chunkSize));
    }
    batcher.endInput();
    batcher.flush();
    return collected;
}

// Every way of cutting the input into chunks gives the lines of the whole text, CR LF pairs
// split between two chunks included.
TEST(PageLineBatcher, ChunkBoundariesDoNotChangeTheLines) {
    const std::string text = "a\r\nbb\r\r\n\nccc\n\rd\r\n\r\n e \r";
    const Lines expected = text::splitLines(text);
    for (std::size_t chunk = 1; chunk <= text.size(); ++chunk) {
        EXPECT_EQ(splitInChunks(text, chunk).lines, expected) << "chunk size " << chunk;
    }
}

TEST(PageLineBatcher, LongLinesKeepTheirFirstBytesAcrossChunks) {
    const std::string text = std::string(10, 'a') + "tail\nshort\n" + std::string(9, 'b');
    for (std::size_t chunk : {1u, 3u, 7u, 100u}) {
        EXPECT_EQ(splitInChunks(text, chunk, 8).lines, (Lines{"aaaaaaaa", "short", "bbbbbbbb"}))
            << "chunk size " << chunk;
    }
}

// The lines of text cut to lineCap bytes, as far as they hold a trigger, with their numbers.
Collected linesHoldingATrigger(const std::string& text, std::size_t lineCap, extract::LineTriggers triggers) {
    Collected kept;
    std::uint64_t number = 0;
    for (std::string line : text::splitLines(text)) {
        ++number;
        line.resize(std::min(line.size(), lineCap));
        if (extract::holdsTrigger(triggers, line)) {
            kept.lines.push_back(line);
            kept.lineNumbers.push_back(number);
        }
    }
    return kept;
}

struct TriggerInput {
    std::string name;
    extract::LineTriggers triggers;
    std::string text;
};

class PassOverTest : public ::testing::TestWithParam<TriggerInput> {};

// However the input is cut into chunks, exactly the lines that hold a trigger within their kept
// bytes are handed over: lines across chunks, CR LF pairs split between chunks, a trigger only
// behind the cut, and a last line without a break. Each keeps its number in the input, the lines
// passed over counted.
TEST_P(PassOverTest, HandsOverOnlyLinesHoldingATrigger) {
    const std::string& text = GetParam().text;
    const Collected expected = linesHoldingATrigger(text, 8, GetParam().triggers);
    ASSERT_FALSE(expected.lines.empty());
    for (std::size_t chunk = 1; chunk <= text.size(); ++chunk) {
        const Collected collected = splitInChunks(text, chunk, 8, GetParam().triggers);
        EXPECT_EQ(collected.lines, expected.lines) << "chunk size " << chunk;
        EXPECT_EQ(collected.lineNumbers, expected.lineNumbers) << "chunk size " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, PassOverTest,
    ::testing::Values(TriggerInput{"QQ", extract::qqTriggers(),
                                   "q1\r\nno\r\r\nQ\n\rplain\r\nabcdefghq\nabcdefgQ\n\n\nx\rQQ\r\nend q"},
                      // 埃，(B0 A3 A3 AC) holds no "＃"; 埃＃ does; the "@" behind the cut is gone.
                      TriggerInput{"Email", extract::emailTriggers(),
                                   "\xB0\xA3\xA3\xAC\n\xB0\xA3\xA3\xA3\r\na#b\rabcdefgh@\n\r\nx@y\r\n\xA3\xA3"},
                      TriggerInput{"Mobile", extract::mobileTriggers(), "1\n3\r\n13\r15\n1\r\n8 18\n12345678 18\n9"}),
    tarnwick::testing::CaseName());

// With a conversion, the triggers are looked for in the converted line.
TEST(PageLineBatcher, PassesOverLinesAfterTheirConversion) {
    Collected collected;
    PageLineBatcher batcher(3, 4096, collected.sink(), 4096,
                            [](std::string& line) { std::replace(line.begin(), line.end(), 'p', 'q'); });
    batcher.passOverLinesWithout(extract::qqTriggers());
    batcher.feed("pq1\nqq2\nxq3\n");
    batcher.endInput();
    batcher.flush();
    EXPECT_EQ(collected.lines, (Lines{"qq1", "qq2"}));
}

TEST(PageLineBatcher, HandsOverFullBatchesThenTheRest) {
    Collected collected;
    PageLineBatcher batcher(2, 4096, collected.sink());
    batcher.feed("1\n2\n3\n4\n5");
    batcher.endInput();
    batcher.flush();
    EXPECT_EQ(collected.lines, (Lines{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(collected.batchSizes, (std::vector<std::size_t>{2, 2, 1}));
}

// A batch whose handling fails (the output refused it) counts as handed over: flushing afterwards
// hands over only the lines behind it.
TEST(PageLineBatcher, FailedBatchIsNotHandedOverAgain) {
    Lines seen;
    bool fail = true;
    PageLineBatcher batcher(2, 4096, [&](const Lines& batch, std::span<const std::uint64_t>) {
        seen.insert(seen.end(), batch.begin(), batch.end());
        if (fail) {
            fail = false;
            throw std::runtime_error("cannot write");
        }
    });
    EXPECT_THROW(batcher.feed("1\n2\n"), std::runtime_error);
    batcher.feed("3");
    batcher.endInput();
    batcher.flush();
    EXPECT_EQ(seen, (Lines{"1", "2", "3"}));
}

TEST(PageLineBatcher, EachInputEndsItsOwnLastLine) {
    Collected collected;
    PageLineBatcher batcher(10, 4096, collected.sink());
    batcher.feed("a");
    batcher.endInput();
    batcher.feed("b\r");
    batcher.endInput();
    batcher.feed("\nc\n");
    batcher.endInput();
    batcher.endInput();
    batcher.flush();
    // The CR ending the second input and the LF opening the third are two breaks.
    EXPECT_EQ(collected.lines, (Lines{"a", "b", "", "c"}));
    EXPECT_EQ(collected.lineNumbers, (std::vector<std::uint64_t>{1, 2, 3, 4}));
}

TEST(PageLineBatcher, ConvertsEachLineBeforeTheCut) {
    Collected collected;
    PageLineBatcher batcher(10, 3, collected.sink(), 8, [](std::string& line) { line = line.substr(line.size() / 2); });
    batcher.feed("aabbcc\n0123456789\n");
    batcher.endInput();
    batcher.flush();
    // "aabbcc" -> "bcc"; the raw cap keeps "01234567" -> "4567" -> cut to "456".
    EXPECT_EQ(collected.lines, (Lines{"bcc", "456"}));
}

} // namespace
} // namespace tarnwick::cli
