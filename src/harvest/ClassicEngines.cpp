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

} // namespace

ClassicEngine::ClassicEngine(ClassicEngineTable table, std::string shortName, std::string title, BlockMarkers markers)
    : m_table(std::move(table)), m_shortName(std::move(shortName)), m_title(std::move(title)),
      m_markers(std::move(markers)) {}

std::string ClassicEngine::encodeKeyword(TNMURL& encoder, std::string_view keywordLine) const {
    encoder.InputString = std::string(keywordLine);
    return encoder.encoded();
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

bool ClassicEngine::hasNextPage(const ResultPage& page) const {
    return classicHasNextPage(m_table.id, page.lines);
}

const std::array<ClassicEngine, 4>& classicEngines() {
    static const std::array<ClassicEngine, 4> engines{{
        {{EngineId::Baidu, "https://www.baidu.com", "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=",
          "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=", "&pn=", "&cl=3", 10, 0, 760, 10},
         "baidu",
         "Baidu",
         baiduMarkers()},
        {{EngineId::GoogleHongKong, "https://www.google.com.hk",
          "/search?q=", "/search?q=", "&hl=zh-CN&lr=lang_zh-CN|lang_zh-TW&newwindow=1&start=", "&sa=N", 10, 0, 760, 10},
         "google",
         "Google Hong Kong",
         googleMarkers()},
        // Soso and Yahoo China closed long ago: no block page is known.
        {{EngineId::Soso, "https://www.soso.com",
          "/q?w=", "/q?w=", "&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=", "", 1, 1, 60, 1},
         "soso",
         "Soso",
         {}},
        {{EngineId::YahooChina, "https://www.yahoo.cn", "/s?p=", "/s?q=", "&page=", "", 1, 1, 100, 1},
         "yahoo",
         "Yahoo China",
         {}},
    }};
    return engines;
}

const ClassicEngine& classicEngine(EngineId id) {
    return classicEngines()[static_cast<std::size_t>(id)];
}

} // namespace tarnwick::harvest
