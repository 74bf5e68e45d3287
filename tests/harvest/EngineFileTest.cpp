/*
 * Checks how engines.json text becomes engine definitions and how EngineRegistry merges a user's
 * file into its engine list. Small helpers build the JSON text: engineObject starts from a valid
 * engine and applies field changes, engineFile wraps objects in the top-level "engines" list, and
 * baseUrls reads back the registry's order. Plain tests cover defaults, adding after the built-in
 * engines, replacing one in place, short-name selection and reading from a data folder. Two
 * parameterised suites check which kinds of file are read, and that each faulty file gives exactly
 * one problem while the built-in list stays as it was.
 */
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "harvest/EngineFile.h"
#include "harvest/EngineRegistry.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Gbk.h"

// engines.json: the built-in file, a user's file adding and replacing engines, and faulty files.
namespace tarnwick::harvest {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// An engine object: the fields of a small valid engine with changes applied (a field's raw JSON
// value; an empty value leaves the field out).
std::string engineObject(const Fields& changes = {}) {
    // These six fields make a complete valid engine. The fault cases drop one required field at a
    // time by passing an empty value: {"max_pages", ""} leaves max_pages out, so the parser
    // reports it missing.
    Fields fields = {{"name", R"("example")"},
                     {"base_url", R"("https://search.example.com")"},
                     {"keyword_head", R"("/find?q=")"},
                     {"page_key", R"("&p=")"},
                     {"max_pages", "3"},
                     {"next_page", R"({"texts": ["下一页"]})"}};
    // A change to a known key overwrites that value and keeps its position. An unknown key is
    // appended after next_page, which is how a misspelt "max_page" reaches the parser as an extra
    // field.
    for (const auto& [key, value] : changes) {
        const auto known =
            std::find_if(fields.begin(), fields.end(), [&](const auto& field) { return field.first == key; });
        if (known == fields.end()) {
            fields.emplace_back(key, value);
        } else {
            known->second = value;
        }
    }
    // A field gets a leading comma only when something already follows the opening brace (size
    // above 1). Dropping the first field therefore still gives valid JSON such as {"base_url":
    // ...}.
    std::string object = "{";
    for (const auto& [key, value] : fields) {
        if (!value.empty()) {
            object += (object.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
        }
    }
    return object + "}";
}

// Objects are joined with ", " and placed inside the engines list. An empty vector gives
// {"engines": []}.
std::string engineFile(const std::vector<std::string>& objects) {
    std::string list;
    for (const std::string& object : objects) {
        list += (list.empty() ? "" : ", ") + object;
    }
    return R"({"engines": [)" + list + "]}";
}

// The URLs are collected in the registry's own order, so the tests check positions as well as
// membership.
std::vector<std::string> baseUrls(const EngineRegistry& registry) {
    std::vector<std::string> urls;
    for (const Engine* engine : registry.engines()) {
        urls.push_back(engine->baseUrl());
    }
    return urls;
}

// The order a registry has with no user file: the four classic engines, then the three from the
// built-in file. The user-file tests expect their engines appended to this list or swapped into
// it.
const std::vector<std::string> kBuiltInBaseUrls = {
    "https://www.baidu.com", "https://www.google.com.hk", "https://www.soso.com", "https://www.yahoo.cn",
    "https://cn.bing.com",   "https://www.sogou.com",     "https://www.so.com"};

// The built-in file is parsed on its own, without the classic engines, so it yields three entries.
// The next-page text and block heading are compared with GBK bytes, so the parsed texts are
// expected in GBK form.
TEST(EngineFile, BuiltInFileDescribesBingSogouAnd360) {
    const auto engines = parseEngineFile(builtInEngineFile());
    ASSERT_EQ(engines.size(), 3u);
    EXPECT_EQ(engines[0].title, "Bing China");
    EXPECT_TRUE(engines[0].nextPageLinks);
    EXPECT_EQ(engines[1].nextPageTexts, std::vector<std::string>{gbk::fromUtf8("下一页")});
    EXPECT_EQ(engines[2].block.headings.front(), gbk::fromUtf8("访问异常"));
    for (const EngineDefinition& engine : engines) {
        EXPECT_TRUE(engine.utf8Keywords) << engine.name;
        EXPECT_FALSE(engine.block.addresses.empty()) << engine.name;
    }
}

// The minimal engine sets none of the optional fields. The title falls back to the name, and
// paging starts at 1 with a step of 1.
TEST(EngineFile, OptionalFieldsTakeTheirDefaults) {
    const auto engines = parseEngineFile(engineFile({engineObject()}));
    ASSERT_EQ(engines.size(), 1u);
    const EngineDefinition& engine = engines.front();
    EXPECT_EQ(engine.title, "example");
    EXPECT_TRUE(engine.utf8Keywords);
    EXPECT_EQ(engine.firstPage, 1);
    EXPECT_EQ(engine.pageStep, 1);
    EXPECT_EQ(engine.pageTail, "");
    EXPECT_FALSE(engine.nextPageLinks);
    EXPECT_TRUE(engine.block.empty());
}

TEST(EngineRegistryFile, UserFileAddsAnEngineAfterTheBuiltInOnes) {
    EngineRegistry registry;
    // This engine sets every paging option away from its default: GBK keywords, a page tail, first
    // page 0 and a step of 20.
    registry.applyUserFile(
        "engines.json",
        engineFile({engineObject(
            {{"keyword_charset", R"("gbk")"}, {"page_tail", R"("&x=1")"}, {"first_page", "0"}, {"page_step", "20"}})}));
    // gtest evaluates the streamed message only when the expectation fails, that is when
    // problems() is non-empty, so front() is never read from an empty list.
    EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
    std::vector<std::string> expected = kBuiltInBaseUrls;
    expected.push_back("https://search.example.com");
    EXPECT_EQ(baseUrls(registry), expected);

    const Engine* added = registry.findByShortName("example");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(registry.find("https://search.example.com"), added);
    // With keyword_charset "gbk" the bytes are percent-encoded unchanged, giving %C9%EE%DB%DA for
    // the two characters and '+' for the space.
    const std::string keyword = added->encodeKeyword(gbk::fromUtf8("深圳 a")); // GBK bytes as they are
    // The URL is base_url, keyword_head, the encoded keyword, page_key, the page value and
    // page_tail. Page index 2 gives 40, which matches first_page 0 plus two steps of 20.
    EXPECT_EQ(added->queryPrefix(keyword, KeywordForm::StartLine) + added->pageSuffix(2),
              "https://search.example.com/find?q=%C9%EE%DB%DA+a&p=40&x=1");
    // max_pages is 3 from engineObject, so indexes 0 to 2 are allowed and index 3 is the first
    // past the limit.
    EXPECT_FALSE(added->pageLimitExceeded(2));
    EXPECT_TRUE(added->pageLimitExceeded(3));
}

// A user engine named "bing" takes the built-in Bing's slot, index 4 of kBuiltInBaseUrls. The old
// base URL then finds nothing, while the other engines keep their built-in settings.
TEST(EngineRegistryFile, UserFileReplacesABuiltInEngineInItsPlace) {
    EngineRegistry registry;
    registry.applyUserFile(
        "engines.json", engineFile({engineObject(
                            {{"name", R"("bing")"}, {"base_url", R"("https://www.bing.com")"}, {"max_pages", "2"}})}));
    EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
    std::vector<std::string> expected = kBuiltInBaseUrls;
    expected[4] = "https://www.bing.com";
    EXPECT_EQ(baseUrls(registry), expected);
    EXPECT_EQ(registry.find("https://cn.bing.com"), nullptr);
    const Engine* bing = registry.findByShortName("bing");
    ASSERT_NE(bing, nullptr);
    EXPECT_EQ(bing->pageLimit(), 2);
    EXPECT_EQ(registry.findByShortName("sogou")->pageLimit(), 10); // the others as built in
}

// An exact short name maps to its base URL. Any other text comes back unchanged, whether it is a
// base URL or a short name with different case like "Baidu".
TEST(EngineRegistryFile, ShortNamesSelectTheirEngineOtherTextsStayAsTheyAre) {
    const EngineRegistry registry;
    EXPECT_EQ(registry.selectorTextFor("so360"), "https://www.so.com");
    EXPECT_EQ(registry.selectorTextFor("baidu"), "https://www.baidu.com");
    EXPECT_EQ(registry.selectorTextFor("https://www.sogou.com"), "https://www.sogou.com");
    EXPECT_EQ(registry.selectorTextFor("Baidu"), "Baidu");
}

// A folder without engines.json gives no problems and only the built-in engines, so a missing file
// is not a fault. The loop shows that the folder path is accepted with or without a trailing
// slash.
TEST(EngineRegistryFile, DataFolderFileIsReadWhenPresent) {
    testing::TempDir folder;
    EXPECT_TRUE(EngineRegistry(folder.path()).problems().empty());
    EXPECT_EQ(baseUrls(EngineRegistry(folder.path())), kBuiltInBaseUrls);

    folder.write("engines.json", engineFile({engineObject()}));
    for (const std::string& path : {folder.path(), folder.path() + "/"}) {
        const EngineRegistry registry(path);
        EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
        EXPECT_NE(registry.findByShortName("example"), nullptr) << path;
    }
}

// Accepted forms: an IPv4 address with a port, a hyphenated host with port 65535, a punycode
// label, localhost with port 1, and upper-case letters. find must then return the engine for
// exactly the text given.
TEST(EngineRegistryFile, BaseUrlsWithHostsPortsAndAddressesThatABrowserTakes) {
    for (const char* baseUrl : {"http://127.0.0.1:8080", "https://a-b.example:65535", "https://xn--fiqs8s.example",
                                "http://localhost:1", "https://A.Example"}) {
        EngineRegistry registry;
        registry.applyUserFile("engines.json",
                               engineFile({engineObject({{"base_url", "\"" + std::string(baseUrl) + "\""}})}));
        EXPECT_TRUE(registry.problems().empty()) << baseUrl << ": " << registry.problems().front();
        EXPECT_NE(registry.find(baseUrl), nullptr) << baseUrl;
    }
}

// engines.json is whatever the user put there: only a regular file of at most 1 MB is read, so a
// pipe does not hang the program and a link to a device does not fill its memory.
struct FileKindCase {
    // The case name passed to CaseName for the generated test name.
    const char* name;
    void (*place)(const testing::TempDir& folder); // puts something named engines.json in the folder
    std::string fault;                             // empty: the file is used
};

// Each case builds a fresh folder, so the cases never see each other's engines.json.
class EngineFileKindTest : public ::testing::TestWithParam<FileKindCase> {};

// A case without a fault must load the example engine with no problems. A case with a fault must
// give one message of the form "<path>: <fault> (the file is not used)" and leave only the
// built-in engines.
TEST_P(EngineFileKindTest, OnlyARegularFileOfAtMostOneMegabyteIsRead) {
    testing::TempDir folder;
    GetParam().place(folder);
    const EngineRegistry registry(folder.path());
    if (GetParam().fault.empty()) {
        EXPECT_TRUE(registry.problems().empty()) << registry.problems().front();
        EXPECT_NE(registry.findByShortName("example"), nullptr);
        return;
    }
    ASSERT_EQ(registry.problems().size(), 1u);
    EXPECT_EQ(registry.problems().front(),
              folder.file("engines.json") + ": " + GetParam().fault + " (the file is not used)");
    EXPECT_EQ(baseUrls(registry), kBuiltInBaseUrls);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EngineFileKindTest,
    ::testing::Values(FileKindCase{"LinkToARegularFile",
                                   [](const testing::TempDir& folder) {
                                       // write returns the path of the file it wrote, and that
                                       // path becomes the link target. A link to a regular file is
                                       // accepted, so the kind check follows the link.
                                       std::filesystem::create_symlink(
                                           folder.write("mine.json", engineFile({engineObject()})),
                                           folder.file("engines.json"));
                                   },
                                   ""},
                      FileKindCase{"OneMegabyteExactly",
                                   [](const testing::TempDir& folder) {
                                       const std::string json = engineFile({engineObject()});
                                       // Valid JSON padded with spaces to exactly 1 << 20 =
                                       // 1048576 bytes. Trailing whitespace is still valid JSON,
                                       // so only the size is being tested.
                                       folder.write("engines.json", json + std::string((1 << 20) - json.size(), ' '));
                                   },
                                   ""},
                      FileKindCase{"OneByteMore",
                                   [](const testing::TempDir& folder) {
                                       const std::string json = engineFile({engineObject()});
                                       // One byte longer, 1048577 bytes, which is rejected. The
                                       // message names the limit, 1048576.
                                       folder.write("engines.json",
                                                    json + std::string((1 << 20) + 1 - json.size(), ' '));
                                   },
                                   "larger than 1048576 bytes"},
                      FileKindCase{"Fifo",
                                   [](const testing::TempDir& folder) {
                                       // ASSERT_EQ returns from this void lambda only. The test
                                       // body still runs after a failed mkfifo.
                                       ASSERT_EQ(::mkfifo(folder.file("engines.json").c_str(), 0600), 0);
                                   },
                                   "not a regular file"},
                      FileKindCase{"LinkToADevice",
                                   [](const testing::TempDir& folder) {
                                       // This gives the same message as the fifo, because the link
                                       // is followed to its target, a character device.
                                       std::filesystem::create_symlink("/dev/zero", folder.file("engines.json"));
                                   },
                                   "not a regular file"},
                      FileKindCase{"Folder",
                                   [](const testing::TempDir& folder) {
                                       // A directory named engines.json is also rejected by kind,
                                       // not as unreadable JSON.
                                       std::filesystem::create_directory(folder.file("engines.json"));
                                   },
                                   "not a regular file"}),
    tarnwick::testing::CaseName());

// One malformed engines.json and the start of the message it must produce.
struct FaultCase {
    const char* name;
    std::string json;
    std::string fault; // what the message says after the file's name
};

class EngineFileFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The problem text is converted from GBK to UTF-8 before it is compared. Only the start is checked
// against the expected text, so a case can give just a prefix, such as "engines[1].page_key" or
// "engines[0].next_page: needs".
TEST_P(EngineFileFaultTest, FileIsLeftUnusedWithAMessageNamingFileAndField) {
    testing::TempDir folder;
    folder.write("engines.json", GetParam().json);
    const EngineRegistry registry(folder.path());
    ASSERT_EQ(registry.problems().size(), 1u);
    const std::string message = gbk::toUtf8(registry.problems().front());
    const std::string expectedStart = folder.file("engines.json") + ": " + GetParam().fault;
    EXPECT_EQ(message.substr(0, expectedStart.size()), expectedStart) << message;
    EXPECT_NE(message.find("(the file is not used)"), std::string::npos) << message;
    // Nothing of the file was taken, and every built-in engine is there.
    EXPECT_EQ(baseUrls(registry), kBuiltInBaseUrls);
    // Bing's built-in page limit is 20. Seeing it here shows the rejected file changed no engine,
    // even in the cases that name bing-like fields.
    EXPECT_EQ(registry.findByShortName("bing")->pageLimit(), 20);
}

// Messages locate a fault by its path from the top of the file: field names joined by dots and
// list positions in brackets, as in engines[0].next_page.texts[1]. In NotJson the text has 13
// characters, so column 14 is just past its end. The last three cases show that reusing a classic
// engine's name or base URL is refused, while a built-in file engine's base URL may only be taken
// over under its own name.
INSTANTIATE_TEST_SUITE_P(
    Faults, EngineFileFaultTest,
    ::testing::Values(
        FaultCase{"NotJson", "{\"engines\": [", "not valid JSON: parse error at line 1, column 14"},
        FaultCase{"TopLevelList", "[]", "expected an object, found array"},
        FaultCase{"NoEngines", "{}", "engines: missing"},
        FaultCase{"UnknownTopLevelField", R"({"engines": [], "engine": []})", "engine: unknown field"},
        FaultCase{"EnginesNotAList", R"({"engines": {}})", "engines: expected a list of engines, found object"},
        FaultCase{"EngineNotAnObject", R"({"engines": [1]})", "engines[0]: expected an object, found number"},
        FaultCase{"NoName", engineFile({engineObject({{"name", ""}})}), "engines[0].name: missing"},
        FaultCase{"NameWithCapitals", engineFile({engineObject({{"name", R"("Bing2")"}})}),
                  "engines[0].name: expected 1 to 32 lower-case letters and digits"},
        FaultCase{"NameNotAString", engineFile({engineObject({{"name", "7"}})}),
                  "engines[0].name: expected a string, found number"},
        FaultCase{"BaseUrlWithTrailingSlash", engineFile({engineObject({{"base_url", R"("https://a.example/")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlWithoutScheme", engineFile({engineObject({{"base_url", R"("a.example")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlHostAHyphen", engineFile({engineObject({{"base_url", R"("https://-")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlHostTwoDots", engineFile({engineObject({{"base_url", R"("https://..")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlHostEmptyLabel", engineFile({engineObject({{"base_url", R"("https://a..example")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlLabelEndingInAHyphen", engineFile({engineObject({{"base_url", R"("https://a-.example")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlLabelOf64Letters",
                  engineFile({engineObject({{"base_url", "\"https://" + std::string(64, 'a') + ".example\""}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlPortZero", engineFile({engineObject({{"base_url", R"("https://a.example:0")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlPortPastTheLast", engineFile({engineObject({{"base_url", R"("https://a.example:99999")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"BaseUrlPortWithLeadingZero", engineFile({engineObject({{"base_url", R"("http://a.example:080")"}})}),
                  "engines[0].base_url: expected a scheme and host"},
        FaultCase{"NameAll", engineFile({engineObject({{"name", R"("all")"}})}),
                  "engines[0].name: \"all\" names every engine on the command line (--engine all)"},
        FaultCase{"TitleWithAnEscape", engineFile({engineObject({{"title", R"("Example\u001b[2J")"}})}),
                  "engines[0].title: expected text without control characters"},
        FaultCase{"TitleWithAC1Control", engineFile({engineObject({{"title", R"("Example\u009b2J")"}})}),
                  "engines[0].title: expected text without control characters"},
        FaultCase{"TitleWithALineBreak", engineFile({engineObject({{"title", R"("Ex\nample")"}})}),
                  "engines[0].title: expected text without control characters"},
        FaultCase{"KeywordHeadWithoutSlash", engineFile({engineObject({{"keyword_head", R"("find?q=")"}})}),
                  "engines[0].keyword_head: expected a path"},
        FaultCase{"KeywordHeadWithSpace", engineFile({engineObject({{"keyword_head", R"("/find?q= ")"}})}),
                  "engines[0].keyword_head: expected a path"},
        FaultCase{"PageKeyWithoutAmpersand", engineFile({engineObject({{"page_key", R"("p=")"}})}),
                  "engines[0].page_key: expected \"&name=\""},
        FaultCase{"UnknownCharset", engineFile({engineObject({{"keyword_charset", R"("big5")"}})}),
                  "engines[0].keyword_charset: expected \"utf-8\" or \"gbk\""},
        FaultCase{"NoPageLimit", engineFile({engineObject({{"max_pages", ""}})}), "engines[0].max_pages: missing"},
        FaultCase{"PageLimitZero", engineFile({engineObject({{"max_pages", "0"}})}),
                  "engines[0].max_pages: expected a whole number from 1 to 1000"},
        FaultCase{"PageLimitAsText", engineFile({engineObject({{"max_pages", R"("10")"}})}),
                  "engines[0].max_pages: expected a whole number from 1 to 1000"},
        FaultCase{"PageLimitFraction", engineFile({engineObject({{"max_pages", "2.5"}})}),
                  "engines[0].max_pages: expected a whole number from 1 to 1000"},
        FaultCase{"FirstPageNegative", engineFile({engineObject({{"first_page", "-1"}})}),
                  "engines[0].first_page: expected a whole number from 0"},
        FaultCase{"PageStepZero", engineFile({engineObject({{"page_step", "0"}})}),
                  "engines[0].page_step: expected a whole number from 1"},
        FaultCase{"MisspeltField", engineFile({engineObject({{"max_page", "3"}})}),
                  "engines[0].max_page: unknown field"},
        FaultCase{"NoNextPage", engineFile({engineObject({{"next_page", ""}})}), "engines[0].next_page: missing"},
        FaultCase{"NextPageWithNothing", engineFile({engineObject({{"next_page", R"({"links": false})"}})}),
                  "engines[0].next_page: needs"},
        FaultCase{"NextPageTextsNotAList", engineFile({engineObject({{"next_page", R"({"texts": "下一页"})"}})}),
                  "engines[0].next_page.texts: expected a list of strings, found string"},
        FaultCase{"NextPageEmptyText", engineFile({engineObject({{"next_page", R"({"texts": ["下一页", ""]})"}})}),
                  "engines[0].next_page.texts[1]: expected a non-empty string"},
        FaultCase{"NextPageLinksNotABoolean", engineFile({engineObject({{"next_page", R"({"links": 1})"}})}),
                  "engines[0].next_page.links: expected true or false, found number"},
        FaultCase{"BlockAddressWithoutPath",
                  engineFile({engineObject({{"block", R"({"addresses": ["search.example.com"]})"}})}),
                  "engines[0].block.addresses[0]: expected \"host/path\""},
        FaultCase{"BlockUnknownList", engineFile({engineObject({{"block", R"({"titles": ["验证码"]})"}})}),
                  "engines[0].block.titles: unknown field"},
        FaultCase{"FaultInTheSecondEngine",
                  engineFile({engineObject(), engineObject({{"name", R"("other")"},
                                                            {"base_url", R"("https://other.example")"},
                                                            {"page_key", R"("&")"}})}),
                  "engines[1].page_key"},
        FaultCase{"NameGivenTwice",
                  engineFile({engineObject(), engineObject({{"base_url", R"("https://b.example")"}})}),
                  "engines[1].name: \"example\" is also the name of engines[0]"},
        FaultCase{"BaseUrlGivenTwice", engineFile({engineObject(), engineObject({{"name", R"("other")"}})}),
                  "engines[1].base_url: \"https://search.example.com\" is also the base URL of engines[0]"},
        FaultCase{"NameOfAClassicEngine", engineFile({engineObject({{"name", R"("baidu")"}})}),
                  "engines[0].name: \"baidu\" is the name of Baidu, which is built in and cannot be replaced"},
        FaultCase{"BaseUrlOfAClassicEngine", engineFile({engineObject({{"base_url", R"("https://www.soso.com")"}})}),
                  "engines[0].base_url: \"https://www.soso.com\" is the base URL of Soso"},
        FaultCase{"BaseUrlOfAnotherBuiltInEngine",
                  engineFile({engineObject({{"base_url", R"("https://www.sogou.com")"}})}),
                  "engines[0].base_url: \"https://www.sogou.com\" is also the base URL of \"sogou\""}),
    tarnwick::testing::CaseName());

} // namespace
} // namespace tarnwick::harvest
