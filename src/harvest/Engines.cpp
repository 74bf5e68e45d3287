/*
 * Describes the fixed engines as a table built once on first use, and builds their query URLs from
 * it. Every lookup goes through engineFor, which compares the selector text with each base URL
 * byte for byte, so each builder yields none for an unknown selector. A page URL is
 * buildQueryPrefix's text followed by buildPageSuffix's text for one page index.
 */
#include "harvest/Engines.h"

#include <exception>

namespace tarnwick::harvest {

const std::array<Engine, 4>& engines() {
    // Fields follow Engine's order. The views point at string literals, so they stay valid for the
    // program's lifetime.
    static const std::array<Engine, 4> table{{
        {EngineId::Baidu, "https://www.baidu.com", "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=",
         "/baidu?lm=0&si=&rn=10&ie=gb2312&ct=0&word=", "&pn=", "&cl=3", 10, 0, 760, 10},
        {EngineId::GoogleHongKong, "https://www.google.com.hk",
         "/search?q=", "/search?q=", "&hl=zh-CN&lr=lang_zh-CN|lang_zh-TW&newwindow=1&start=", "&sa=N", 10, 0, 760, 10},
        {EngineId::Soso, "https://www.soso.com",
         "/q?w=", "/q?w=", "&lr=&sc=web&ch=w.p&filter=1&num=10&gid=&cin=&site=&pg=", "", 1, 1, 60, 1},
        {EngineId::YahooChina, "https://www.yahoo.cn", "/s?p=", "/s?q=", "&page=", "", 1, 1, 100, 1},
    }};
    return table;
}

const Engine* engineFor(std::string_view selectorText) {
    for (const Engine& engine : engines()) {
        if (engine.baseUrl == selectorText) {
            return &engine;
        }
    }
    return nullptr;
}

std::optional<std::string> buildQueryPrefix(std::string_view selectorText, std::string_view encodedKeyword,
                                            KeywordForm form) {
    const Engine* engine = engineFor(selectorText);
    if (engine == nullptr) {
        return std::nullopt;
    }
    std::string prefix(engine->baseUrl);
    // Only the head differs between the two forms. The page key comes last so that the page suffix
    // can follow it directly.
    prefix += form == KeywordForm::StartLine ? engine->keywordHead : engine->laterKeywordHead;
    prefix += encodedKeyword;
    prefix += engine->pageKey;
    return prefix;
}

std::optional<std::string> buildPageSuffix(std::string_view selectorText, int pageIndex) {
    const Engine* engine = engineFor(selectorText);
    if (engine == nullptr) {
        return std::nullopt;
    }
    // The index is widened before multiplying, so the product cannot overflow int. Baidu with page
    // index 2 gives "20&cl=3"; Soso with index 2 gives "2", since its tail is empty.
    std::string suffix = std::to_string(static_cast<long long>(pageIndex) * engine->pageValueFactor);
    suffix += engine->pageTail;
    return suffix;
}

std::optional<int> initialPageIndex(std::string_view selectorText) {
    const Engine* engine = engineFor(selectorText);
    if (engine == nullptr) {
        return std::nullopt;
    }
    return engine->initialPageIndex;
}

bool pageLimitExceeded(const Engine& engine, int pageIndex) {
    // The test is strictly greater, so the limit itself may still be requested: for Baidu, index
    // 76 gives 760, which is allowed, while 77 gives 770, which is over.
    return static_cast<long long>(pageIndex) * engine.pageMeasureFactor > engine.pageLimit;
}

std::string encodeQueryText(std::string_view input) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(input.size() * 3);
    for (char c : input) {
        const auto byte = static_cast<unsigned char>(c);
        // Only ASCII letters and digits pass unchanged: "a b/" becomes "a+b%2F", and a byte 0xE4
        // becomes "%E4".
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string TNMURL::encoded() {
    try {
        return encodeQueryText(InputString);
    } catch (const std::exception& error) {
        // OnError may be empty. It is called only when set, and before the raw input is returned.
        if (OnError) {
            OnError(*this, "Error during encode", error.what());
        }
        return InputString;
    }
}

} // namespace tarnwick::harvest
