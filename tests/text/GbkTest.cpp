#include <gtest/gtest.h>

#include "text/Gbk.h"

namespace tarnwick {
namespace {

TEST(Gbk, RoundTripsChineseText) {
    const std::string gbk = "\xC9\xEE\xDB\xDA \xC2\xC3\xD3\xCE mail:"; // 深圳 旅游 mail:
    EXPECT_EQ(gbk::toUtf8(gbk), "深圳 旅游 mail:");
    EXPECT_EQ(gbk::fromUtf8("深圳 旅游 mail:"), gbk);
}

TEST(Gbk, CharactersGbkLacksBecomeOneQuestionMarkEach) {
    EXPECT_EQ(gbk::fromUtf8("a\xF0\x9F\x98\x80"
                            "b\xE0\xB8\x81"),
              "a?b?"); // an emoji and a Thai letter
}

TEST(Gbk, InvisibleFormatCharactersGbkLacksBecomeQuestionMarksToo) {
    // Soft hyphen, zero-width space, zero-width joiner, right-to-left mark, word joiner, an
    // invisible operator, a variation selector, a byte order mark and a supplementary variation
    // selector: each stands between two letters.
    EXPECT_EQ(gbk::fromUtf8("a\u00ADb\u200Bc\u200Dd\u200Fe\u2060f\u2062g\uFE0Fh\uFEFFi\U000E0100j"),
              "a?b?c?d?e?f?g?h?i?j");
}

TEST(Gbk, BrokenInputBecomesReplacementCharacters) {
    // A lead byte with no second byte, at the end or before a space, is no GBK character.
    EXPECT_EQ(gbk::toUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(gbk::toUtf8("\x81 b"), "\xEF\xBF\xBD b");
    // Bytes that are no UTF-8 reach GBK as "?" too.
    EXPECT_EQ(gbk::fromUtf8("a\xFF"
                            "b"),
              "a?b");
}

TEST(Gbk, NeverFailsOnArbitraryBytes) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        bytes += static_cast<char>(255 - i);
    }
    EXPECT_NO_THROW(gbk::fromUtf16(gbk::toUtf16(bytes)));
    EXPECT_NO_THROW(gbk::fromUtf8(bytes));
}

} // namespace
} // namespace tarnwick
