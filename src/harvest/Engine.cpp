#include "harvest/Engine.h"

namespace tarnwick::harvest {

std::string Engine::pageSuffix(int pageIndex) const {
    return std::to_string(pageValue(pageIndex)) + pageTail();
}

std::string encodeKeyword(const Engine* engine, TNMURL& encoder, std::string_view keywordLine) {
    if (engine != nullptr) {
        return engine->encodeKeyword(encoder, keywordLine);
    }
    encoder.InputString = std::string(keywordLine);
    return encoder.encoded();
}

} // namespace tarnwick::harvest
