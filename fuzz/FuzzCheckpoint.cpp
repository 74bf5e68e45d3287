// Feeds arbitrary bytes to the start-up load of the checkpoint file "tarnwick.ini" and checks that
// what it loads is written and loaded back the same: load -> write -> load is stable.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "harvest/Checkpoint.h"
#include "support/RunFakes.h"
#include "text/Error.h"
#include "text/TextFile.h"

namespace {

using namespace tarnwick;
using fuzz::require;

// Loads the checkpoint into a window with the design-time values; whether an error was raised.
bool load(testing::FakeRunSettings& window, std::int32_t& cursor) {
    try {
        harvest::loadCheckpoint(fuzz::scratchFolder().path(), window, cursor);
        return true;
    } catch (const Error&) {
        return false; // what was applied before the failing line stays
    }
}

bool sameSettings(const testing::FakeRunSettings& a, const testing::FakeRunSettings& b) {
    return a.engine == b.engine && a.dedupeOn == b.dedupeOn && a.pacing == b.pacing && a.kind == b.kind;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = harvest::pathInFolder(fuzz::scratchFolder().path(), harvest::kCheckpointFileName);
    textfile::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size));

    testing::FakeRunSettings first;
    std::int32_t cursor = 0;
    load(first, cursor);
    require(first.pacing >= 1 && first.pacing <= 1000, "the pacing value is kept within 1..1000");
    require(first.engine.find_first_of("\r\n") == std::string::npos, "the engine text is one line");

    // Line 2 stores the cursor minus one, and loading takes it back unchanged: each write moves
    // the row back by one, until it no longer fits an integer.
    const harvest::CheckpointValues values = harvest::currentCheckpointValues(first, cursor);
    for (const bool full : {true, false}) {
        harvest::writeCheckpoint(fuzz::scratchFolder().path(), values, full);
        require(textfile::read(path) == harvest::formatCheckpoint(values, full), "the file holds what was written");

        testing::FakeRunSettings second;
        std::int32_t secondCursor = 0;
        const bool loaded = load(second, secondCursor);
        if (cursor == std::numeric_limits<std::int32_t>::min()) {
            require(!loaded, "a row one below the smallest integer is no integer");
            continue;
        }
        require(loaded, "a written checkpoint loads without error");
        require(secondCursor == cursor - 1, "the stored row is the cursor minus one");
        // The autosave writes no contact kind: the window keeps its own (e-mail at start-up).
        testing::FakeRunSettings expected = first;
        if (!full) {
            expected.kind = testing::FakeRunSettings().kind;
        }
        require(sameSettings(second, expected), "the settings come back as written");
        require(harvest::formatCheckpoint(harvest::currentCheckpointValues(second, secondCursor + 1), full) ==
                    harvest::formatCheckpoint(values, full),
                "writing again gives the same file");
    }
    return 0;
}
