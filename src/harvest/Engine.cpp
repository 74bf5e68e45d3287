/*
 * Holds the shared pieces behind Engine: the single empty link list that ResultPage defaults to,
 * the names of the next-page signs, the page suffix built from the two virtual page methods, and
 * keyword encoding with or without an engine.
 */
#include "harvest/Engine.h"

namespace tarnwick::harvest {

const std::vector<std::string>& noLinks() {
    static const std::vector<std::string> none;
    return none;
}

std::string_view signName(NextPageSign::Kind kind) {
    switch (kind) {
    case NextPageSign::Kind::Text:
        return "text";
    case NextPageSign::Kind::Link:
        return "link";
    case NextPageSign::Kind::NoFooter:
        return "no footer";
    }
    return "";
}

// Example: a page value of 11 and a tail of "&form=x" give "11&form=x".
std::string Engine::pageSuffix(int pageIndex) const {
    return std::to_string(pageValue(pageIndex)) + pageTail();
}

std::string encodeKeyword(const Engine* engine, std::string_view keywordLine) {
    if (engine != nullptr) {
        return engine->encodeKeyword(keywordLine);
    }
    return encodeQueryText(keywordLine);
}

} // namespace tarnwick::harvest
