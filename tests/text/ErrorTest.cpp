#include <new>

#include <gtest/gtest.h>

#include "text/Error.h"

namespace tarnwick {
namespace {

TEST(ErrorDisplayText, AddsAFullStopAfterABytePastTheFullStop) {
    EXPECT_EQ(errorDisplayText("Cannot open file a.txt"), "Cannot open file a.txt.");
    EXPECT_EQ(errorDisplayText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(errorDisplayText("ends with a full stop."), "ends with a full stop.");
    EXPECT_EQ(errorDisplayText("ends with a comma,"), "ends with a comma,");  // 0x2C
    EXPECT_EQ(errorDisplayText("ends with a slash/"), "ends with a slash/."); // 0x2F
    EXPECT_EQ(errorDisplayText("\xCA\xA7\xB0\xDC"), "\xCA\xA7\xB0\xDC.");     // 失败
    EXPECT_EQ(errorDisplayText(""), "");
}

TEST(FormatMessage, PutsTheArgumentInPlaceOfPercentS) {
    EXPECT_EQ(formatMessage("Cannot create file %s", "/tmp/a%s"), "Cannot create file /tmp/a%s");
    EXPECT_EQ(formatMessage("no placeholder", "x"), "no placeholder");
}

TEST(FailureMessage, ExhaustedMemoryIsSaidInWordsOtherErrorsGiveTheirMessage) {
    EXPECT_EQ(failureMessage(std::bad_alloc()), "Out of memory");
    EXPECT_EQ(failureMessage(std::bad_array_new_length()), "Out of memory");
    EXPECT_EQ(failureMessage(Error("Cannot open file a.txt")), "Cannot open file a.txt");
    EXPECT_EQ(failureMessage(std::runtime_error("cannot open the collator: U_MEMORY_ALLOCATION_ERROR")),
              "cannot open the collator: U_MEMORY_ALLOCATION_ERROR");
}

} // namespace
} // namespace tarnwick
