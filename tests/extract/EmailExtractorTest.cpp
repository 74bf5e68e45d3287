#include <gtest/gtest.h>

#include "ExtractorCases.h"
#include "support/CaseName.h"

namespace tarnwick::testing {
namespace {

std::string repeated(std::string_view unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

// Twelve valid addresses on one line, each close behind the one before.
std::string twelveAddresses() {
    std::string line;
    for (int i = 0; i < 12; ++i) {
        line += "u" + std::to_string(i) + "@mailhost.ef ";
    }
    return line;
}

std::vector<std::string> firstTenAddresses() {
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) {
        items.push_back("u" + std::to_string(i) + "@mailhost.ef");
    }
    return items;
}

const std::vector<LineCase> kEmailCases = {
    {"LowerCasesAndTrimsTrailingStop", {"Contact: Info.Sales@Mail-Host.EF."}, {"info.sales@mail-host.ef"}},
    {"HalfWidthNumberSign", {"info#mailhost.ef"}, {"info@mailhost.ef"}},
    {"FullWidthNumberSign", {gbkText("联系info＃mailhost.ef")}, {"info@mailhost.ef"}},
    // 埃 is B0 A3 and "，" A3 AC: the bytes A3 A3 across them are no "＃". Taken for one, they would
    // start a 255-byte window that ends before the address.
    {"FullWidthSignAcrossTwoCharactersIsNone",
     {gbkText("埃，") + std::string(300, ' ') + "a@mailhost.ef"},
     {"a@mailhost.ef"}},
    {"FullWidthSignBehindDoubleByteCharacter", {gbkText("埃＃") + std::string(300, ' ') + "a@mailhost.ef"}, {}},
    {"AtAsFirstByteKillsTheLine", {"@home a@mailhost.ef"}, {}},
    {"NumberSignAsFirstByteKillsTheLine", {"#home a@mailhost.ef"}, {}},
    {"LinesAreIndependent", {"@dead a@mailhost.ef", "b@mailhost.ef"}, {"b@mailhost.ef"}},
    {"DomainOfFourRejected", {"a@ab.e"}, {}},
    {"DomainOfFiveAccepted", {"a@ab.ef"}, {"a@ab.ef"}},
    {"DomainOf39Accepted", {"a@" + std::string(36, 'x') + ".ef"}, {"a@" + std::string(36, 'x') + ".ef"}},
    {"DomainOf40Rejected", {"a@" + std::string(37, 'x') + ".ef"}, {}},
    {"FirstStopAtTwoRejected", {"user@a.bcdef"}, {}},
    {"FirstStopAtThreeAccepted", {"user@ab.cdef"}, {"user@ab.cdef"}},
    {"HtmDomainRejected", {"mail@page.htm", "mail@www.htmlpages.ef"}, {}},
    {"DoubleStopsCutBothParts", {"a..b@c..mailhost.ef"}, {}},
    {"DoubleStopsLeaveValidParts", {"x..first@mailhost.ef..more"}, {"first@mailhost.ef"}},
    {"EdgesTrimmedAtBothEnds", {"--first.last__@_mailhost.ef."}, {"first.last@mailhost.ef"}},
    {"AtMostTenEdgesTrimmedFromEachEnd", {"&&&&&&&&&&&&user@mailhost.ef____________"}, {"&&user@mailhost.ef__"}},
    {"SecondAddressWithin255Bytes", {"a@host.ef" + std::string(239, ' ') + "b@host.ef"}, {"a@host.ef", "b@host.ef"}},
    {"SecondAddressBeyond255Bytes", {"a@host.ef" + std::string(247, ' ') + "b@host.ef"}, {"a@host.ef"}},
    {"AtMostTenAddressesPerLine", {twelveAddresses()}, firstTenAddresses()},
    {"RestStartingWithAtEndsTheLine", {"user@mailhost.ef@other.ef x@mailhost.ef"}, {"user@mailhost.ef"}},
    {"AmpersandInBothParts", {"r&d@mail&host.ef"}, {"r&d@mail&host.ef"}},
    // "+" tags a mailbox: john+sales is not sales. It is kept at the edges of the local part, and
    // a domain ends before it.
    {"PlusInLocalPartIsKept", {"Mail: John+Sales@Mailhost.EF"}, {"john+sales@mailhost.ef"}},
    {"PlusIsNoEdgeCharacter", {"+john+@mailhost.ef"}, {"+john+@mailhost.ef"}},
    {"PlusEndsTheDomain", {"a@mailhost.ef+86 755"}, {"a@mailhost.ef"}},
    // 癮 is B0 61: its second byte reads as "a" and joins the local part.
    {"DoubleByteSecondByteJoinsLocalPart", {gbkText("联系癮bc@mailhost.ef")}, {"abc@mailhost.ef"}},
    // 癇 is B0 42: lower-casing turns its second byte into "b".
    {"DoubleByteSecondByteLowerCased", {gbkText("癇cd@mailhost.ef")}, {"bcd@mailhost.ef"}},
    // 丂 is 81 40: its second byte is an "@" with nothing before it, which uses up one round.
    {"AtAsSecondByteUsesARound", {gbkText("丂mailhost.ef a@mailhost.ef")}, {"a@mailhost.ef"}},
    // The local part is the first 255 bytes of a longer run, not its last.
    {"RunBeforeAtCappedAt255Bytes",
     {"b" + std::string(299, 'a') + "@mailhost.ef"},
     {"b" + std::string(254, 'a') + "@mailhost.ef"}},
    {"NoLines", {}, {}},
};

class EmailExtractorTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(EmailExtractorTest, HandsOverExpectedAddresses) {
    EXPECT_EQ(extractAll(extract::extractEmails, GetParam().lines), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, EmailExtractorTest, ::testing::ValuesIn(kEmailCases), tarnwick::testing::CaseName());

// Ten rounds per line, however many of them reject their candidate.
TEST(EmailExtractor, RejectedCandidatesCountAgainstTheTenRounds) {
    const std::string line = repeated("x@a.bc ", 10) + "good@mailhost.ef";
    EXPECT_TRUE(extractAll(extract::extractEmails, {line}).empty());
    EXPECT_EQ(extractAll(extract::extractEmails, {repeated("x@a.bc ", 9) + "good@mailhost.ef"}),
              std::vector<std::string>{"good@mailhost.ef"});
}

} // namespace
} // namespace tarnwick::testing
