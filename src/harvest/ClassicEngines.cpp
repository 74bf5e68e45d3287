#include "harvest/ClassicEngines.h"

#include <utility>

#include "harvest/NextPage.h"

namespace tarnwick::harvest {

namespace {

// Baidu answers a run that goes too fast from its passport host: the captcha page
// wappass.baidu.com/static/captcha/tuxing.html, titled and headed 百度安全验证.
BlockMarkers baiduMarkers() {
    return {
        {"wappass.baidu.com/", "verify.baidu.com/"},
        {
            "\xB0\xD9\xB6\xC8\xB0\xB2\xC8\xAB\xD1\xE9\xD6\xA4", // 百度安全验证
            "\xCD\xF8\xC2\xE7\xB2\xBB\xB8\xF8\xC1\xA6\xA3\xAC\xC7\xEB\xC9\xD4\xBA\xF3\xD6\xD8\xCA\xD4", // 网络不给力，请稍后重试
        },
        {
            // 请完成下方验证后继续操作
            "\xC7\xEB\xCD\xEA\xB3\xC9\xCF\xC2\xB7\xBD\xD1\xE9\xD6\xA4\xBA\xF3\xBC\xCC\xD0\xF8\xB2\xD9\xD7\xF7",
        }};
}

// Google sends scripted queries to its "sorry" page, on the Hong Kong host or the main one.
BlockMarkers googleMarkers() {
    return {
        {"google.com/sorry/", "google.com.hk/sorry/"},
        {},
        {
            "Our systems have detected unusual traffic from your computer network",
            // 我们的系统检测到您的计算机网络中存在异常流量
            "\xCE\xD2\xC3\xC7\xB5\xC4\xCF\xB5\xCD\xB3\xBC\xEC\xB2\xE2\xB5\xBD\xC4\xFA\xB5\xC4\xBC\xC6\xCB\xE3\xBB\xFA"
            "\xCD\xF8\xC2\xE7\xD6\xD0\xB4\xE6\xD4\xDA\xD2\xEC\xB3\xA3\xC1\xF7\xC1\xBF",
        }};
}

// Baidu's result blocks of today carry the site's address in "mu"; older ones carry it nowhere, and
// their title links go through www.baidu.com/link?url=..., which the run then asks where it leads.
// Snapshot links (cache.baiducontent.com) and the page chrome are no result titles.
ResultRules baiduResults() {
    return {
        .links = "div.c-container h3 a, div.result h3 a",
        .block = "div.c-container, div.result",
        .attributes = {{.on = AddressAttribute::On::Block, .inside = {}, .attribute = "mu"}},
        .parameter = std::nullopt,
        .redirects = {"www.baidu.com/link"},
        .domains = {"baiducontent.com", "bdstatic.com", "bdimg.com"},
    };
}

// Google's result links go through /url?q=ADDRESS when the page is served without scripts.
ResultRules googleResults() {
    return {
        .links = "div.g a[href], a[href^=\"/url?\"]",
        .block = {},
        .attributes = {},
        .parameter = AddressParameter{.name = "q", .decoding = AddressParameter::Decoding::Plain},
        .redirects = {},
        .domains = {"google.com", "googleusercontent.com", "gstatic.com"},
    };
}

} // namespace

std::string ClassicEngine::encodeKeyword(std::string_view keywordLine) const {
    return encodeQueryText(keywordLine);
}

std::string ClassicEngine::queryPrefix(std::string_view encodedKeyword, KeywordForm form) const {
    std::string prefix = m_table.baseUrl;
    prefix += form == KeywordForm::StartLine ? m_table.keywordHead : m_table.laterKeywordHead;
    prefix += encodedKeyword;
    prefix += m_table.pageKey;
    return prefix;
}

long long ClassicEngine::pageValue(int pageIndex) const {
    return static_cast<long long>(pageIndex) * m_table.pageValueFactor;
}

long long ClassicEngine::pageMeasure(int pageIndex) const {
    return static_cast<long long>(pageIndex) * m_table.pageMeasureFactor;
}

std::optional<NextPageSign> ClassicEngine::nextPageSign(const ResultPage& page) const {
    return classicNextPageSign(m_table.id, page);
}

const std::array<ClassicEngine, 4>& classicEngines() {
    static const std::array<ClassicEngine, 4> engines{{
        ClassicEngine({
            .id = EngineId::Baidu,
            .baseUrl = "https://www.baidu.com",
            .shortName = "baidu",
            .title = "Baidu",
            .keywordHead = "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=",
            .laterKeywordHead = "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=",
            .pageKey = "&pn=",
            .pageTail = "&cl=3",
            .pageValueFactor = 10,
            .initialPageIndex = 0,
            .pageLimit = 760,
            .pageMeasureFactor = 10,
            .markers = baiduMarkers(),
            .results = baiduResults(),
            .pagerLinkText = std::string(kNextPageLabel),
            // Links that ask for a result offset: the pager's, among a page's thousands of others.
            .pagerLinkSelector = "a[href*=\"pn=\"]",
        }),
        ClassicEngine({
            .id = EngineId::GoogleHongKong,
            .baseUrl = "https://www.google.com.hk",
            .shortName = "google",
            .title = "Google Hong Kong",
            .keywordHead = "/search?q=",
            .laterKeywordHead = "/search?q=",
            .pageKey = "&hl=zh-CN&lr=lang_zh-CN|lang_zh-TW&newwindow=1&start=",
            .pageTail = "&sa=N",
            .pageValueFactor = 10,
            .initialPageIndex = 0,
            .pageLimit = 760,
            .pageMeasureFactor = 10,
            .markers = googleMarkers(),
            .results = googleResults(),
            .pagerLinkText = {},
            .pagerLinkSelector = {},
        }),
        // Soso and Yahoo China closed long ago: no block page and no result page of today is known.
        ClassicEngine({
            .id = EngineId::Soso,
            .baseUrl = "https://www.soso.com",
            .shortName = "soso",
            .title = "Soso",
            .keywordHead = "/q?w=",
            .laterKeywordHead = "/q?w=",
            .pageKey = "&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=",
            .pageTail = "",
            .pageValueFactor = 1,
            .initialPageIndex = 1,
            .pageLimit = 60,
            .pageMeasureFactor = 1,
            .markers = {},
            .results = std::nullopt,
            .pagerLinkText = {},
            .pagerLinkSelector = {},
        }),
        ClassicEngine({
            .id = EngineId::YahooChina,
            .baseUrl = "https://www.yahoo.cn",
            .shortName = "yahoo",
            .title = "Yahoo China",
            .keywordHead = "/s?p=",
            .laterKeywordHead = "/s?q=",
            .pageKey = "&page=",
            .pageTail = "",
            .pageValueFactor = 1,
            .initialPageIndex = 1,
            .pageLimit = 100,
            .pageMeasureFactor = 1,
            .markers = {},
            .results = std::nullopt,
            .pagerLinkText = {},
            .pagerLinkSelector = {},
        }),
    }};
    return engines;
}

const ClassicEngine& classicEngine(EngineId id) {
    return classicEngines()[static_cast<std::size_t>(id)];
}

} // namespace tarnwick::harvest
