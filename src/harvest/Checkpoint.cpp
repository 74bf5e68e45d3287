#include "harvest/Checkpoint.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "text/Error.h"
#include "text/IntegerText.h"
#include "text/Lines.h"
#include "text/TextFile.h"

namespace tarnwick::harvest {

namespace {

constexpr std::string_view kDedupeOn = "qcyes";
constexpr std::string_view kDedupeOff = "qcno";

// Line number (1-based) of the file's lines, empty text past the end.
std::string lineAt(const std::vector<std::string>& lines, std::size_t number) {
    return number <= lines.size() ? lines[number - 1] : std::string();
}

std::string searchedToEndMarkPath(const std::string& folder, const std::string& fileName) {
    return pathInFolder(folder, fileName + ".done");
}

} // namespace

std::string pathInFolder(const std::string& folder, const std::string& fileName) {
    if (folder.empty() || folder.back() == '/') {
        return folder + fileName;
    }
    return folder + "/" + fileName;
}

std::string engineCheckpointFileName(const std::string& shortName) {
    return "tarnwick-" + shortName + ".ini";
}

CheckpointValues currentCheckpointValues(const RunSettings& settings, std::int32_t keywordCursor) {
    return {settings.engineText(), keywordCursor, settings.dedupe(), settings.pacingSeconds(), settings.contactKind()};
}

std::string formatCheckpoint(const CheckpointValues& values, bool withContactKind) {
    std::vector<std::string> lines{
        values.engineText,
        text::decimal(static_cast<long long>(values.keywordCursor) - 1),
        std::string(values.dedupe ? kDedupeOn : kDedupeOff),
        text::decimal(values.pacingSeconds),
    };
    if (withContactKind && values.contactKind) {
        lines.emplace_back(extract::checkpointWord(*values.contactKind));
    }
    return text::joinLinesCrLf(lines);
}

void writeCheckpoint(const std::string& folder, const CheckpointValues& values, bool withContactKind,
                     const std::string& fileName) {
    const std::string mark = searchedToEndMarkPath(folder, fileName);
    if (::unlink(mark.c_str()) != 0 && errno != ENOENT) {
        throw SystemError(formatMessage("Cannot create file %s", pathInFolder(folder, fileName)), errno);
    }
    textfile::writeAtomically(pathInFolder(folder, fileName), formatCheckpoint(values, withContactKind));
}

void markSearchedToEnd(const std::string& folder, const CheckpointValues& values, bool withContactKind,
                       const std::string& fileName) {
    textfile::writeAtomically(searchedToEndMarkPath(folder, fileName), formatCheckpoint(values, withContactKind));
}

void loadCheckpoint(const std::string& folder, RunSettings& settings, std::int32_t& keywordCursor) {
    const std::string path = pathInFolder(folder, kCheckpointFileName);
    if (!textfile::exists(path)) {
        return;
    }
    const std::vector<std::string> lines = text::splitLines(textfile::read(path));
    settings.setEngineText(lineAt(lines, 1));
    keywordCursor = text::parseInt(lineAt(lines, 2));
    settings.setDedupe(lineAt(lines, 3) == kDedupeOn);
    settings.setPacingSeconds(text::parseInt(lineAt(lines, 4)));
    if (auto kind = extract::kindFromCheckpointWord(lineAt(lines, 5))) {
        settings.setContactKind(*kind);
    }
}

namespace {

// The mark's bytes; none when it cannot be read (then nothing is known to be done).
std::optional<std::string> readMark(const std::string& path) {
    try {
        return textfile::read(path);
    } catch (const Error&) {
        return std::nullopt;
    }
}

template <typename Value>
std::optional<Value> integerLine(const std::string& line, std::vector<std::string>& problems) {
    try {
        return static_cast<Value>(text::parseInt(line));
    } catch (const Error& error) {
        problems.emplace_back(error.what());
        return std::nullopt;
    }
}

} // namespace

CheckpointFields readCheckpointFields(const std::string& folder, const std::string& fileName) {
    CheckpointFields fields;
    const std::string path = pathInFolder(folder, fileName);
    if (!textfile::exists(path)) {
        return fields;
    }
    std::string bytes;
    try {
        bytes = textfile::read(path);
    } catch (const Error& error) {
        fields.problems.emplace_back(error.what());
        return fields;
    }
    const std::vector<std::string> lines = text::splitLines(bytes);
    const std::string mark = searchedToEndMarkPath(folder, fileName);
    fields.searchedToEnd = textfile::exists(mark) && readMark(mark) == bytes;
    fields.engineText = lineAt(lines, 1);
    fields.keywordCursor = integerLine<std::int32_t>(lineAt(lines, 2), fields.problems);
    fields.dedupe = lineAt(lines, 3) == kDedupeOn;
    fields.pacingSeconds = integerLine<int>(lineAt(lines, 4), fields.problems);
    fields.contactKind = extract::kindFromCheckpointWord(lineAt(lines, 5));
    return fields;
}

std::optional<std::string> engineCheckpointToResume(const std::string& folder, const std::string& shortName,
                                                    const std::string& baseUrl) {
    const std::string own = engineCheckpointFileName(shortName);
    std::error_code error;
    const auto ownTime = std::filesystem::last_write_time(pathInFolder(folder, own), error);
    const bool hasOwn = !error;
    const CheckpointFields shared = readCheckpointFields(folder);
    if (shared.engineText != baseUrl) {
        return hasOwn ? std::optional(own) : std::nullopt;
    }
    const auto sharedTime = std::filesystem::last_write_time(pathInFolder(folder, kCheckpointFileName), error);
    // The same moment: a run of one engine wrote both, its own last.
    return !hasOwn || (!error && sharedTime > ownTime) ? std::string(kCheckpointFileName) : own;
}

} // namespace tarnwick::harvest
