// Feeds arbitrary bytes to the keyword list file "tarnwickbody.ini" as the editor's text would go
// round: loaded at start-up (every line break shown as CR LF), saved at exit byte for byte, loaded
// again at the next start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "harvest/Checkpoint.h"
#include "harvest/KeywordListFile.h"
#include "support/RunFakes.h"
#include "text/Lines.h"
#include "text/TextFile.h"

namespace {

using namespace tarnwick;
using fuzz::require;

// Every CR and LF of text belongs to a CR LF pair.
bool onlyCrLfBreaks(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) {
            return false;
        }
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = harvest::withCrLfBreaks(bytes);
    require(onlyCrLfBreaks(shown), "the editor's text breaks its lines with CR LF only");
    require(harvest::withCrLfBreaks(shown) == shown, "CR LF breaks stay as they are");
    require(text::splitLines(shown) == text::splitLines(bytes), "the lines are the file's lines");

    const std::string path = harvest::pathInFolder(fuzz::scratchFolder().path(), harvest::kKeywordListFileName);
    textfile::writeAtomically(path, bytes);
    testing::FakeRunSettings window;
    harvest::loadKeywordListFile(fuzz::scratchFolder().path(), window);
    require(window.keywords == shown, "the file loads as its text with CR LF breaks");

    harvest::saveKeywordListFile(fuzz::scratchFolder().path(), window);
    require(textfile::read(path) == shown, "the editor's text is saved byte for byte");
    testing::FakeRunSettings next;
    harvest::loadKeywordListFile(fuzz::scratchFolder().path(), next);
    require(next.keywords == shown, "a saved list loads as it was saved");
    return 0;
}
