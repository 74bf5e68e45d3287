#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FixtureServer.h"
#include "HarvestRunner.h"
#include "SkipUnlessItCanRun.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "text/Lines.h"

// "tarnwick-cli harvest" end to end with several engines in one run, and the headless browser's
// images: the real browser against the fixture engine server on loopback.
namespace tarnwick::shell {
namespace {

using testing::FixtureServer;
using testing::HarvestRunner;
using Lines = std::vector<std::string>;

// What the fixture server is asked by each engine of these tests, told apart by the path (Baidu
// /baidu, Sogou /web, 360 Search /s, Soso /q).
struct EngineRequests {
    const char* name;    // the short name, as --engine gives it
    const char* baseUrl; // as the records' engine field has it
    const char* query;   // the query up to the keyword line
    const char* pageKey; // between the keyword line and the page value
    const char* tail;    // after the page value
    int firstValue;      // the page value of a keyword line's first page, and the step to the next
    int step;
};

const EngineRequests kBaidu{
    "baidu", "https://www.baidu.com", "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=", "&pn=", "&cl=3", 0, 10};
const EngineRequests kSogou{"sogou", "https://www.sogou.com", "/web?ie=utf8&query=", "&page=", "", 1, 1};
const EngineRequests kSo360{"so360", "https://www.so.com", "/s?q=", "&pn=", "", 1, 1};
const EngineRequests kSoso{
    "soso", "https://www.soso.com", "/q?w=", "&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=", "", 0, 1};

// The address of the page with page value `value` of keyword line `keyword` (as the query has it).
QString pageRequest(const EngineRequests& engine, const QString& keyword, int value) {
    return QLatin1String(engine.query) + keyword + QLatin1String(engine.pageKey) + QString::number(value) +
           QLatin1String(engine.tail);
}

// The page value of page `page` (from 0) of a keyword line.
int pageValue(const EngineRequests& engine, int page) {
    return engine.firstValue + page * engine.step;
}

// The e-mail address the fixture server puts on keyword line k<line>'s page with that value.
std::string pageItem(int line, int value) {
    return "k" + std::to_string(line) + "v" + std::to_string(value) + "@mail.example.com";
}

class HarvestEnginesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.started());
        m_stateDir = m_dir.file("state");
    }

    HarvestRunner runner() {
        return HarvestRunner(m_server.port(), QString::fromStdString(m_dir.path()), QStringLiteral("192.0.2.1"));
    }

    // The keyword list, the engines and the options every run here has: e-mail addresses as JSON
    // Lines, at pace 1.
    QStringList options(const std::string& keywords, const std::vector<const EngineRequests*>& engines) {
        m_dir.write("keywords.txt", keywords);
        QStringList arguments{
            QStringLiteral("--keywords"), path("keywords.txt"),          QStringLiteral("--kind"),
            QStringLiteral("email"),      QStringLiteral("--pace"),      QStringLiteral("1"),
            QStringLiteral("-o"),         path("results.jsonl"),         QStringLiteral("--format"),
            QStringLiteral("jsonl"),      QStringLiteral("--state-dir"), QString::fromStdString(m_stateDir)};
        for (const EngineRequests* engine : engines) {
            arguments << QStringLiteral("--engine") << QLatin1String(engine->name);
        }
        return arguments;
    }

    QString path(const char* name) const { return QString::fromStdString(m_dir.file(name)); }

    // The result pages the server was asked for by one engine, in order.
    QStringList requestsOf(const EngineRequests& engine) {
        const QString query = QLatin1String(engine.query);
        return m_server.requests(query.left(query.indexOf(u'?') + 1));
    }

    // The values each engine's records carry, in the order written.
    std::map<std::string, Lines> itemsByEngine() const {
        std::map<std::string, Lines> items;
        for (const std::string& line : text::splitLines(testing::readFile(m_dir.file("results.jsonl")))) {
            const auto record = nlohmann::json::parse(line);
            items[record["engine"].get<std::string>()].push_back(record["value"].get<std::string>());
        }
        return items;
    }

    Lines checkpointOf(const EngineRequests& engine) const {
        return text::splitLines(testing::readFile(m_stateDir + "/tarnwick-" + engine.name + ".ini"));
    }
    bool hasSingleEngineCheckpoint() const { return std::filesystem::exists(m_stateDir + "/tarnwick.ini"); }

    FixtureServer m_server{true};
    testing::TempDir m_dir;
    std::string m_stateDir;
};

// Sogou and 360 Search find the same addresses on the same keyword lines: with --dedupe each is
// written once, by whichever engine found it first, while every engine still walks every page.
TEST_F(HarvestEnginesTest, EnginesSearchTheSameListAtOnceEachWithItsOwnCheckpoint) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    const std::vector<const EngineRequests*> engines{&kBaidu, &kSogou, &kSo360};
    harvest.start(options("k1 n2\nk2\n", engines)
                  << QStringLiteral("--dedupe") << QStringLiteral("--start") << QStringLiteral("0"));
    ASSERT_TRUE(harvest.finish(180000)) << harvest.errorOutput().toStdString();
    ASSERT_EQ(harvest.exitCode(), 0) << harvest.errorOutput().toStdString();

    const std::map<std::string, Lines> items = itemsByEngine();
    std::multiset<std::string> written;
    std::set<std::string> expected;
    for (const EngineRequests* engine : engines) {
        SCOPED_TRACE(engine->name);
        const int first = pageValue(*engine, 0);
        const int second = pageValue(*engine, 1);
        EXPECT_EQ(requestsOf(*engine), (QStringList{pageRequest(*engine, QStringLiteral("k1+n2"), first),
                                                    pageRequest(*engine, QStringLiteral("k1+n2"), second),
                                                    pageRequest(*engine, QStringLiteral("k2"), first)}));
        const Lines found{pageItem(1, first), pageItem(1, second), pageItem(2, first)};
        expected.insert(found.begin(), found.end());
        // What the engine wrote is what it found, in order, less what another engine wrote first.
        const Lines& own = items.count(engine->baseUrl) ? items.at(engine->baseUrl) : Lines{};
        auto next = found.begin();
        for (const std::string& item : own) {
            next = std::find(next, found.end(), item);
            ASSERT_NE(next, found.end()) << item << " out of order or not the engine's";
        }
        written.insert(own.begin(), own.end());
        EXPECT_EQ(checkpointOf(*engine), (Lines{engine->baseUrl, "1", "qcyes", "1", "eml"}));
    }
    EXPECT_EQ(written, std::multiset<std::string>(expected.begin(), expected.end()));
    EXPECT_EQ(items.at(kBaidu.baseUrl), (Lines{pageItem(1, 0), pageItem(1, 10), pageItem(2, 0)}))
        << "no other engine finds Baidu's";
    EXPECT_FALSE(hasSingleEngineCheckpoint());
}

// Ctrl-C stops every engine after its page in progress, each checkpoint naming its line; the next
// run without --start resumes every engine from its own checkpoint.
TEST_F(HarvestEnginesTest, CtrlCStopsEveryEngineAndEachResumesFromItsCheckpoint) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    const std::vector<const EngineRequests*> engines{&kBaidu, &kSogou};
    const QStringList arguments = options("k1 n6\nk2\n", engines);
    harvest.start(QStringList(arguments) << QStringLiteral("--start") << QStringLiteral("0"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsOf(kBaidu).size() >= 2 && requestsOf(kSogou).size() >= 2; }, 60000))
        << harvest.errorOutput().toStdString();
    harvest.interrupt();
    ASSERT_TRUE(harvest.finish()) << harvest.errorOutput().toStdString();
    EXPECT_EQ(harvest.exitCode(), 130) << harvest.errorOutput().toStdString();

    std::map<std::string, int> pagesBefore;
    const std::map<std::string, Lines> items = itemsByEngine();
    for (const EngineRequests* engine : engines) {
        SCOPED_TRACE(engine->name);
        const QStringList requests = requestsOf(*engine);
        ASSERT_LT(requests.size(), 6) << "the engine went on after Ctrl-C";
        Lines found;
        for (int page = 0; page < requests.size(); ++page) {
            EXPECT_EQ(requests[page], pageRequest(*engine, QStringLiteral("k1+n6"), pageValue(*engine, page)));
            found.push_back(pageItem(1, pageValue(*engine, page)));
        }
        EXPECT_EQ(items.count(engine->baseUrl) ? items.at(engine->baseUrl) : Lines{}, found)
            << "every page asked for is harvested";
        EXPECT_EQ(checkpointOf(*engine), (Lines{engine->baseUrl, "0", "qcno", "1", "eml"}));
        pagesBefore[engine->name] = static_cast<int>(requests.size());
    }

    HarvestRunner resumed = runner();
    resumed.start(arguments);
    ASSERT_TRUE(resumed.finish(180000)) << resumed.errorOutput().toStdString();
    ASSERT_EQ(resumed.exitCode(), 0) << resumed.errorOutput().toStdString();
    for (const EngineRequests* engine : engines) {
        SCOPED_TRACE(engine->name);
        const QStringList again = requestsOf(*engine).mid(pagesBefore[engine->name]);
        ASSERT_GE(again.size(), 2);
        EXPECT_EQ(again.front(), pageRequest(*engine, QStringLiteral("k1+n6"), pageValue(*engine, 0)));
        EXPECT_EQ(again.back(), pageRequest(*engine, QStringLiteral("k2"), pageValue(*engine, 0)));
        EXPECT_EQ(checkpointOf(*engine)[1], "1");
    }
    EXPECT_FALSE(hasSingleEngineCheckpoint());
}

// Baidu answers k1's second page with its block page: Baidu stops there, Soso searches the whole
// list (its run's first line starts at page value 1, later lines at 0), and the run ends with the
// block page's status.
TEST_F(HarvestEnginesTest, ABlockPageStopsOnlyItsEngine) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    harvest.start(options("k1 n3 block2\nk2\n", {&kBaidu, &kSoso}) << QStringLiteral("--start") << QStringLiteral("0"));
    ASSERT_TRUE(harvest.finish(180000)) << harvest.errorOutput().toStdString();
    EXPECT_EQ(harvest.exitCode(), 3) << harvest.errorOutput().toStdString();
    EXPECT_TRUE(harvest.errorOutput().contains(QStringLiteral("baidu: Baidu answered with its block page")))
        << harvest.errorOutput().toStdString();

    const QString k1 = QStringLiteral("k1+n3+block2");
    EXPECT_EQ(requestsOf(kSoso), (QStringList{pageRequest(kSoso, k1, 1), pageRequest(kSoso, k1, 2),
                                              pageRequest(kSoso, k1, 3), pageRequest(kSoso, QStringLiteral("k2"), 0)}));
    const std::map<std::string, Lines> items = itemsByEngine();
    EXPECT_EQ(items.at(kBaidu.baseUrl), Lines{pageItem(1, 0)});
    EXPECT_EQ(items.at(kSoso.baseUrl), (Lines{pageItem(1, 1), pageItem(1, 2), pageItem(1, 3), pageItem(2, 0)}));
    EXPECT_EQ(checkpointOf(kBaidu)[1], "0");
    EXPECT_EQ(checkpointOf(kSoso)[1], "1");
}

// A shard of the list with two engines: each engine searches the shard's rows only, and its
// checkpoint names the last of them.
TEST_F(HarvestEnginesTest, EachEngineSearchesTheShardsRowsOnly) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    harvest.start(options("k0\nk1\nk2\nk3\nk4\n", {&kBaidu, &kSogou})
                  << QStringLiteral("--shard") << QStringLiteral("1/2") << QStringLiteral("--start")
                  << QStringLiteral("0"));
    ASSERT_TRUE(harvest.finish(180000)) << harvest.errorOutput().toStdString();
    ASSERT_EQ(harvest.exitCode(), 0) << harvest.errorOutput().toStdString();
    for (const EngineRequests* engine : {&kBaidu, &kSogou}) {
        SCOPED_TRACE(engine->name);
        const int first = pageValue(*engine, 0);
        EXPECT_EQ(requestsOf(*engine), (QStringList{pageRequest(*engine, QStringLiteral("k1"), first),
                                                    pageRequest(*engine, QStringLiteral("k3"), first)}));
        EXPECT_EQ(checkpointOf(*engine)[1], "3");
    }
}

// An earlier run of several engines left Baidu's own checkpoint on row 2. Baidu alone, then,
// stopped on row 1; the next run of several engines resumes Baidu on row 1, not on the older row 2.
TEST_F(HarvestEnginesTest, OneEngineAloneThenSeveralSkipsNoRow) {
    HarvestRunner alone = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(alone);
    std::filesystem::create_directories(m_stateDir);
    m_dir.write("state/tarnwick-baidu.ini", "https://www.baidu.com\r\n2\r\nqcno\r\n1\r\neml\r\n");
    const QStringList arguments = options("k0\nk1 n2\nk2\n", {&kBaidu});
    alone.start(QStringList(arguments) << QStringLiteral("--start") << QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsOf(kBaidu).isEmpty(); }, 60000));
    alone.interrupt();
    ASSERT_TRUE(alone.finish()) << alone.errorOutput().toStdString();
    ASSERT_EQ(alone.exitCode(), 130) << alone.errorOutput().toStdString();
    EXPECT_EQ(checkpointOf(kBaidu)[1], "1");

    HarvestRunner several = runner();
    several.start(QStringList(arguments) << QStringLiteral("--engine") << QLatin1String(kSogou.name));
    ASSERT_TRUE(several.finish(180000)) << several.errorOutput().toStdString();
    ASSERT_EQ(several.exitCode(), 0) << several.errorOutput().toStdString();
    const QStringList baidu = requestsOf(kBaidu);
    ASSERT_GE(baidu.size(), 3);
    EXPECT_EQ(baidu[1], pageRequest(kBaidu, QStringLiteral("k1+n2"), 0)) << "the resume begins on row 1 again";
    EXPECT_EQ(baidu.last(), pageRequest(kBaidu, QStringLiteral("k2"), 0));
    EXPECT_EQ(checkpointOf(kBaidu)[1], "2");
}

// Two signals a few milliseconds apart: the second ends the run at once, but only once every
// engine's checkpoint has been written. The checkpoints each engine wrote as it took its line are
// removed first, so that what is there at the end was written for the signal. (The gaps are real
// time between two kill calls; a gap of 0 may deliver the two as one.)
class DoubleSignalTest : public HarvestEnginesTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoubleSignalTest, EveryEnginesCheckpointIsWrittenBeforeTheSecondSignalEndsTheRun) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    const std::vector<const EngineRequests*> engines{&kBaidu, &kSogou, &kSo360};
    harvest.start(options("k1 all\n", engines) << QStringLiteral("--start") << QStringLiteral("0"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(engines.begin(), engines.end(),
                               [&](const EngineRequests* engine) { return !requestsOf(*engine).isEmpty(); });
        },
        60000))
        << harvest.errorOutput().toStdString();
    for (const EngineRequests* engine : engines) {
        std::filesystem::remove(m_stateDir + "/tarnwick-" + engine->name + ".ini");
    }
    harvest.interrupt();
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam()));
    harvest.interrupt();
    ASSERT_TRUE(harvest.finish()) << harvest.errorOutput().toStdString();
    EXPECT_EQ(harvest.exitCode(), 130) << harvest.errorOutput().toStdString();
    for (const EngineRequests* engine : engines) {
        EXPECT_EQ(checkpointOf(*engine), (Lines{engine->baseUrl, "0", "qcno", "1", "eml"})) << engine->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleSignalTest, ::testing::Values(0, 1, 2, 5),
                         [](const ::testing::TestParamInfo<int>& gap) { return std::to_string(gap.param) + "ms"; });

// A headless run reads text and links only: the pages' images are not loaded unless --images asks.
struct ImageCase {
    const char* name;
    std::vector<const char*> extraArguments;
    QStringList imageRequests;
};

class HeadlessImagesTest : public HarvestEnginesTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(HeadlessImagesTest, LoadsImagesOnlyWhenAsked) {
    HarvestRunner harvest = runner();
    TARNWICK_SKIP_UNLESS_IT_CAN_RUN(harvest);
    QStringList arguments = options("k3 img\n", {&kBaidu}) << QStringLiteral("--start") << QStringLiteral("0");
    for (const char* argument : GetParam().extraArguments) {
        arguments << QLatin1String(argument);
    }
    harvest.start(arguments);
    ASSERT_TRUE(harvest.finish()) << harvest.errorOutput().toStdString();
    ASSERT_EQ(harvest.exitCode(), 0) << harvest.errorOutput().toStdString();
    EXPECT_EQ(requestsOf(kBaidu), QStringList{pageRequest(kBaidu, QStringLiteral("k3+img"), 0)});
    EXPECT_EQ(m_server.requests(QStringLiteral("/t/pixel.gif")), GetParam().imageRequests);
}

INSTANTIATE_TEST_SUITE_P(
    Images, HeadlessImagesTest,
    ::testing::Values(ImageCase{"ByDefaultNone", {}, {}},
                      ImageCase{"WithImagesOption", {"--images"}, {QStringLiteral("/t/pixel.gif?k=3&v=0")}}),
    testing::CaseName());

} // namespace
} // namespace tarnwick::shell
