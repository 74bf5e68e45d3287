#pragma once

// What the fuzz targets share: checking an invariant, cutting an input into parts, and a folder for
// the targets that go through files.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tarnwick::fuzz {

// Stops the fuzzer with the invariant's text when it does not hold.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The input cut at its NUL bytes into at most `most` parts; the last part keeps any further NULs.
inline std::vector<std::string_view> splitAtNul(std::string_view input, std::size_t most) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const auto cut = input.find('\0');
        if (cut == std::string_view::npos) {
            break;
        }
        parts.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    parts.push_back(input);
    return parts;
}

// A folder of the fuzzer's own for the whole run, in memory where the machine offers it (the file
// writes flush to disk, which a disk-backed folder would make slow). Removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(base) + "/tarnwick-fuzz-XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr) {
                m_path = pattern;
                return;
            }
        }
        require(false, "a scratch folder can be made");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

// The one scratch folder of the fuzzer's run.
inline const ScratchFolder& scratchFolder() {
    static const ScratchFolder scratch;
    return scratch;
}

} // namespace tarnwick::fuzz
