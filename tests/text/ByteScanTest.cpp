#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "text/ByteScan.h"
#include "text/Lines.h"

namespace tarnwick::text::bytescan {
namespace {

using text::splitLines;

// The rule written out plainly, one byte at a step.
std::size_t findEitherOrPairBytewise(std::string_view text, std::size_t from, char a, char b, const char (&pair)[2]) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == a || text[at] == b ||
            (text[at] == pair[0] && at + 1 < text.size() && text[at + 1] == pair[1])) {
            return at;
        }
    }
    return text.size();
}

std::size_t findPairBytewise(std::string_view text, std::size_t from, const char (&firsts)[2],
                             const char (&seconds)[2]) {
    for (std::size_t at = from; at + 1 < text.size(); ++at) {
        if ((text[at] == firsts[0] || text[at] == firsts[1]) &&
            (text[at + 1] == seconds[0] || text[at + 1] == seconds[1])) {
            return at;
        }
    }
    return text.size();
}

std::size_t findAnyOfThreePairsBytewise(std::string_view text, std::size_t from, const BytePair (&pairs)[3]) {
    for (std::size_t at = from; at + 1 < text.size(); ++at) {
        for (const BytePair& pair : pairs) {
            if ((text[at] == pair.firsts[0] || text[at] == pair.firsts[1]) &&
                (text[at + 1] == pair.seconds[0] || text[at + 1] == pair.seconds[1])) {
                return at;
            }
        }
    }
    return text.size();
}

// Random texts long enough to cross several vector steps, searched from every place: the finds
// agree with the byte-wise rule wherever they fall against a step, the last byte included (a
// first byte of a pair there is no find).
TEST(ByteScan, PairScansAgreeWithTheBytewiseRuleOnRandomTexts) {
    const std::string alphabet("@#\xA3xX.\x81 ", 8);
    const char pair[2] = {'\xA3', '\xA3'};
    const char kFirsts[2] = {'x', '\xA3'};
    const char kSeconds[2] = {'X', '.'};
    const BytePair kThreePairs[3] = {
        {{'x', '#'}, {'X', 'x'}}, {{' ', ' '}, {'.', '.'}}, {{'\xA3', '\xA3'}, {'@', '\x81'}}};
    std::uint32_t state = 99;
    const auto nextByte = [&](int rareness) {
        state = state * 1103515245u + 12345u;
        const std::uint32_t draw = state >> 16;
        // Mostly filler, so that finds are far apart and the vector loops run.
        return draw % static_cast<std::uint32_t>(rareness) == 0 ? alphabet[(draw >> 4) % alphabet.size()] : 'a';
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int rareness = 1 + round % 97;
        for (int i = 0; i < round % 150; ++i) {
            text += nextByte(rareness);
        }
        for (std::size_t from = 0; from <= text.size(); ++from) {
            ASSERT_EQ(findEitherOrPair(text, from, '@', '#', pair),
                      findEitherOrPairBytewise(text, from, '@', '#', pair))
                << ::testing::PrintToString(text) << " from " << from;
            ASSERT_EQ(findPair(text, from, kFirsts, kSeconds), findPairBytewise(text, from, kFirsts, kSeconds))
                << ::testing::PrintToString(text) << " from " << from;
            ASSERT_EQ(findAnyOfThreePairs(text, from, kThreePairs),
                      findAnyOfThreePairsBytewise(text, from, kThreePairs))
                << ::testing::PrintToString(text) << " from " << from;
        }
    }
}

// The breaks counted in texts of CR, LF and filler, across vector steps: as many as the line
// splitter finds lines ended by a break.
TEST(CountLineBreaks, AgreesWithTheLineSplitter) {
    std::uint32_t state = 7;
    for (int round = 0; round < 300; ++round) {
        std::string text;
        // Mostly short texts; now and then one long enough for the vector counters to be summed
        // several times.
        const int length = round % 50 == 0 ? 20000 + round : round % 90;
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text += "\r\naaaa"[(state >> 16) % 6];
        }
        const bool endsInBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
        const std::size_t lines = splitLines(text).size();
        ASSERT_EQ(countLineBreaks(text), endsInBreak || text.empty() ? lines : lines - 1)
            << ::testing::PrintToString(text);
    }
}

TEST(FindEitherOrPair, PairAtTheVeryEndAndCutPair) {
    const char pair[2] = {'\xB4', '\xAB'};
    const std::string filler(70, 'a');
    EXPECT_EQ(findEitherOrPair(filler + "\xB4\xAB", 0, 'x', 'X', pair), 70u);
    EXPECT_EQ(findEitherOrPair(filler + "\xB4", 0, 'x', 'X', pair), 71u);
    EXPECT_EQ(findEitherOrPair(filler + "X", 5, 'x', 'X', pair), 70u);
}

} // namespace
} // namespace tarnwick::text::bytescan
