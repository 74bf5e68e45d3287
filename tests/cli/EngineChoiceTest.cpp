#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/EngineChoice.h"
#include "cli/HarvestOptions.h"
#include "harvest/EngineRegistry.h"
#include "support/CaseName.h"

// Which engines "harvest --engine ..." runs, from the command line to their base URLs.
namespace tarnwick::cli {
namespace {

using Texts = std::vector<std::string>;

struct ChoiceCase {
    const char* name;
    Texts arguments;               // the --engine options, as given
    Texts chosen;                  // the base URLs, in order (none given: the checkpoint's engine)
    const char* unknown = nullptr; // refused: the text that names no engine
};

class EngineChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(EngineChoiceTest, NamesEachEngineOnceInTheOrderGiven) {
    Texts args = GetParam().arguments;
    args.insert(args.end(), {"--keywords", "k.txt", "-o", "out.txt"});
    const auto parsed = parseHarvestOptions(args);
    ASSERT_TRUE(std::holds_alternative<HarvestOptions>(parsed)) << std::get<ParseStop>(parsed).text;
    const harvest::EngineRegistry engines;
    const auto chosen = chooseEngines(std::get<HarvestOptions>(parsed).engines, engines);
    if (GetParam().unknown != nullptr) {
        ASSERT_TRUE(std::holds_alternative<UnknownEngine>(chosen));
        EXPECT_EQ(std::get<UnknownEngine>(chosen).given, GetParam().unknown);
    } else {
        ASSERT_TRUE(std::holds_alternative<Texts>(chosen)) << std::get<UnknownEngine>(chosen).given;
        EXPECT_EQ(std::get<Texts>(chosen), GetParam().chosen);
    }
}

const Texts kAll{"https://www.baidu.com", "https://www.google.com.hk", "https://www.soso.com", "https://www.yahoo.cn",
                 "https://cn.bing.com",   "https://www.sogou.com",     "https://www.so.com"};

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineChoiceTest,
    ::testing::Values(
        ChoiceCase{"NoneGiven", {}, {}}, ChoiceCase{"OneShortName", {"--engine", "sogou"}, {"https://www.sogou.com"}},
        ChoiceCase{"OptionGivenAgain",
                   {"--engine", "so360", "--engine", "https://www.baidu.com"},
                   {"https://www.so.com", "https://www.baidu.com"}},
        ChoiceCase{"CommaSeparated", {"--engine", "bing,baidu"}, {"https://cn.bing.com", "https://www.baidu.com"}},
        ChoiceCase{"SameEngineTwiceRunsOnce",
                   {"--engine", "baidu,https://www.baidu.com", "--engine", "baidu"},
                   {"https://www.baidu.com"}},
        ChoiceCase{"All", {"--engine", "all"}, kAll},
        ChoiceCase{"AllAfterOneKeepsItFirst",
                   {"--engine", "sogou", "--engine", "all"},
                   {"https://www.sogou.com", "https://www.baidu.com", "https://www.google.com.hk",
                    "https://www.soso.com", "https://www.yahoo.cn", "https://cn.bing.com", "https://www.so.com"}},
        ChoiceCase{"UnknownAmongKnown", {"--engine", "baidu,altavista"}, {}, "altavista"}),
    testing::CaseName());

} // namespace
} // namespace tarnwick::cli
