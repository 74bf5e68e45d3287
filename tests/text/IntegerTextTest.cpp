#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "text/Error.h"
#include "text/IntegerText.h"

namespace tarnwick::text {
namespace {

struct IntegerCase {
    const char* name;
    std::string text;
    std::optional<std::int32_t> value;
};

class IntegerTextTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTextTest, ReadsTheValueOrNone) {
    EXPECT_EQ(tryParseInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Text, IntegerTextTest,
    ::testing::Values(
        IntegerCase{"Decimal", "42", 42}, IntegerCase{"LeadingZeros", "007", 7},
        IntegerCase{"LeadingSpaces", "   12", 12}, IntegerCase{"PlusSign", "+12", 12},
        IntegerCase{"MinusSign", " -12", -12}, IntegerCase{"DollarHex", "$1A", 26}, IntegerCase{"XHex", "x1A", 26},
        IntegerCase{"UpperXHex", "X1a", 26}, IntegerCase{"ZeroXHex", "0x1A", 26},
        IntegerCase{"NegativeHex", "-$1A", -26}, IntegerCase{"Max", "2147483647", 2147483647},
        IntegerCase{"Min", "-2147483648", INT32_MIN}, IntegerCase{"MaxHex", "$7FFFFFFF", 2147483647},
        IntegerCase{"AboveMax", "2147483648", std::nullopt}, IntegerCase{"BelowMin", "-2147483649", std::nullopt},
        IntegerCase{"HexAboveMax", "$80000000", std::nullopt},
        IntegerCase{"ManyDigitsOverflow", "99999999999999999999", std::nullopt}, IntegerCase{"Empty", "", std::nullopt},
        IntegerCase{"OnlySpaces", "  ", std::nullopt}, IntegerCase{"OnlySign", "-", std::nullopt},
        IntegerCase{"OnlyHexMark", "$", std::nullopt}, IntegerCase{"OnlyZeroX", "0x", std::nullopt},
        IntegerCase{"TrailingSpace", "12 ", std::nullopt}, IntegerCase{"TrailingLetter", "12a", std::nullopt},
        IntegerCase{"SpaceAfterSign", "- 12", std::nullopt}, IntegerCase{"LeadingTab", "\t12", std::nullopt},
        IntegerCase{"HexDigitsWithoutMark", "1A", std::nullopt}, IntegerCase{"TwoSigns", "--1", std::nullopt},
        IntegerCase{"FullWidthDigits", "\xA3\xB1\xA3\xB2", std::nullopt}), // １２
    testing::CaseName());

TEST(ParseInt, RaisesTheInvalidIntegerMessage) {
    EXPECT_EQ(parseInt(" 12"), 12);
    try {
        parseInt("12a");
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "'12a' is not a valid integer value");
    }
}

} // namespace
} // namespace tarnwick::text
