// Feeds arbitrary bytes to the engines.json reader, as a user's file, and to the engines it
// yields: query addresses, next-page tests, block markers and result rules. The input is split at
// the first NUL byte into the file and a page (its address on the first line, its text after it;
// its lines also stand for its links, and for its result links with the attributes after them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "harvest/ClassicEngines.h"
#include "harvest/EngineFieldRules.h"
#include "harvest/EngineRegistry.h"
#include "harvest/ResultAddresses.h"
#include "text/Lines.h"

namespace {

using namespace tarnwick;
using fuzz::require;

// True only when every byte lies in 0x21..0x7E, which is printable ASCII without the space. An
// empty text passes.
bool isQueryText(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            return false;
        }
    }
    return true;
}

// The built-in engines must keep their places and identity: they are compared by pointer with
// classicEngines. Each engine must also be found again by its own base URL.
void checkRegistry(const harvest::EngineRegistry& registry) {
    const auto& engines = registry.engines();
    const auto& classic = harvest::classicEngines();
    require(engines.size() >= 7, "the built-in engines stay");
    for (std::size_t i = 0; i < classic.size(); ++i) {
        require(engines[i] == &classic[i], "the classic engines come first, as they are");
    }
    for (std::size_t i = 0; i < engines.size(); ++i) {
        require(registry.find(engines[i]->baseUrl()) == engines[i], "base URLs name their engine");
        require(harvest::isBaseUrl(engines[i]->baseUrl()), "a base URL is a scheme, a host name and a port in range");
        require(!harvest::isReservedEngineName(engines[i]->shortName()), "no engine takes the name of all of them");
        require(harvest::isFreeOfControlCharacters(engines[i]->title()), "titles print as text");
        for (std::size_t j = 0; j < i; ++j) {
            require(engines[i]->shortName() != engines[j]->shortName(), "short names are distinct");
        }
    }
    // When a problem is reported, the check expects exactly one problem and only the seven
    // built-in engines.
    if (!registry.problems().empty()) {
        require(registry.problems().size() == 1 && engines.size() == 7, "a faulty file changes nothing");
    }
}

// This builds the address of page 3 for the keyword. Since the address must be printable ASCII and
// start with the base URL, encodeKeyword has to escape spaces, control bytes and bytes above 0x7E.
// hasNextPage's answer is not checked; the call only has to return.
void checkEngine(const harvest::Engine& engine, std::string_view keyword, const harvest::ResultPage& page) {
    const std::string encoded = engine.encodeKeyword(keyword);
    const std::string address = engine.queryPrefix(encoded, harvest::KeywordForm::StartLine) + engine.pageSuffix(3);
    require(address.rfind(engine.baseUrl(), 0) == 0 && isQueryText(address), "query addresses are plain ASCII");
    require(!engine.pageLimitExceeded(0), "a page limit allows at least the first page");
    engine.hasNextPage(page);
    if (const auto match = engine.blockMatch(page.address, page.lines)) {
        require(!match->marker.empty(), "a block match names its marker");
    }
}

// Every candidate is a site address outside the engine, or one of the engine's redirects.
void checkResultRules(const harvest::Engine& engine, const std::vector<std::string>& lines) {
    const harvest::ResultRules* rules = engine.resultRules();
    if (rules == nullptr) {
        return;
    }
    // Link i gets line i and every line after it as its attributes, so with 3 lines link 0 carries
    // 3 attributes and link 2 carries 1.
    std::vector<harvest::ResultLink> links;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        links.push_back({lines[i], std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end())});
    }
    const harvest::EngineDomains domains(engine.baseUrl(), rules->domains);
    for (const harvest::ResultAddress& candidate : harvest::resultCandidates(*rules, domains, links)) {
        // Redirect candidates skip the site-address checks. They only have to be links the rules
        // treat as redirects.
        if (candidate.origin == harvest::AddressOrigin::Redirect) {
            require(harvest::isRedirectLink(*rules, candidate.address), "only the engine's redirects are asked");
            continue;
        }
        require(harvest::isSiteAddress(candidate.address), "a result names a web address");
        require(!domains.owns(candidate.address), "a result is never the engine's own");
    }
    // Each line is also tried as a link that carries the address in a parameter. Any address
    // decoded from it must be a web address.
    if (rules->parameter) {
        for (const std::string& line : lines) {
            if (const auto address = harvest::parameterAddress(*rules->parameter, line)) {
                require(harvest::isSiteAddress(*address), "a decoded parameter is a web address");
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a NUL byte the whole input is the file and the page text is empty. With one, the NUL
    // belongs to neither part, and the page may still hold later NUL bytes.
    const auto cut = input.find('\0');
    const std::string_view file = input.substr(0, cut);
    const std::string_view pageText = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    harvest::EngineRegistry registry;
    registry.applyUserFile("engines.json", file);
    checkRegistry(registry);

    const std::vector<std::string> lines = text::splitEditorLines(pageText);
    const std::string address = lines.empty() ? std::string() : lines.front();
    const harvest::ResultPage page{address, lines, lines, lines};
    for (const harvest::Engine* engine : registry.engines()) {
        // The keyword is the page text's first 64 bytes, which may be any bytes at all.
        checkEngine(*engine, pageText.substr(0, 64), page);
        checkResultRules(*engine, lines);
    }
    // blockedPage is given a null first argument; its result is not checked, only that it returns.
    registry.blockedPage(nullptr, address, lines);
    return 0;
}
