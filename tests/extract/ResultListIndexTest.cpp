#include <string>

#include <gtest/gtest.h>

#include "extract/ResultList.h"

namespace tarnwick::extract {
namespace {

// Enough items to make the duplicate index grow several times: every listed item stays findable,
// also those appended with the filter off, and a new item is still taken.
TEST(ResultListIndex, ItemsStayFindableAsTheIndexGrows) {
    ResultList results;
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; ++i) {
        results.addResult(std::to_string(i), i % 2 == 0);
    }
    for (int i = 0; i < kCount; ++i) {
        results.addResult(std::to_string(i), true);
    }
    EXPECT_EQ(results.counter(), kCount);
    results.addResult(std::to_string(kCount), true);
    EXPECT_EQ(results.items().back(), std::to_string(kCount));
    EXPECT_EQ(results.counter(), kCount + 1);
}

// Items that differ only past the bytes a careless hash or comparison might look at.
TEST(ResultListIndex, LongItemsDifferingAtTheEndAreDistinct) {
    ResultList results;
    const std::string head(300, 'x');
    results.addResult(head + "a", true);
    results.addResult(head + "b", true);
    results.addResult(head + "a", true);
    results.addResult(std::string("a\0b", 3), true);
    results.addResult(std::string("a\0c", 3), true);
    EXPECT_EQ(results.counter(), 4);
}

} // namespace
} // namespace tarnwick::extract
