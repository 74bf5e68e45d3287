#include "harvest/RunEventTexts.h"

#include "harvest/RunTexts.h"

namespace tarnwick::harvest {

std::string_view statusText(RunStatus status) {
    switch (status) {
    case RunStatus::Cleaning:
        return texts::kCleaning;
    case RunStatus::Searching:
        return texts::kSearching;
    case RunStatus::Stopping:
        return texts::kStopping;
    case RunStatus::Blocked:
        return texts::kBlocked;
    case RunStatus::Finished:
        return texts::kFinished;
    }
    return {};
}

std::string noticeText(RunNotice notice, const std::string& detail) {
    switch (notice) {
    case RunNotice::NotOnline:
        return std::string(texts::kNotOnline);
    case RunNotice::StartRowPastEnd:
        return std::string(texts::kStartRowPastEnd);
    case RunNotice::ProgressSaved:
        return std::string(texts::kProgressSaved);
    case RunNotice::EngineFileUnused:
        // The window speaks Chinese; the file's name and the field stay as the file has them.
        return std::string(texts::kEngineFileUnused) + "\n" + detail;
    }
    return {};
}

} // namespace tarnwick::harvest
