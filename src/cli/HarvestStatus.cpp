#include "cli/HarvestStatus.h"

#include "cli/Cli.h"
#include "store/ResultStore.h"

namespace tarnwick::cli {

namespace {

// How much a status tells about what is missing: the higher, the more a caller must know it.
int weight(int status) {
    if (status == kExitOk) {
        return 0;
    }
    if (status == kExitBlocked) {
        return 1;
    }
    if (status == kExitLoadsFailed) {
        return 2;
    }
    if (status > kExitSignalBase) {
        return 3;
    }
    return 4; // a failure, or any status without a rule of its own
}

} // namespace

int harvestStatus(std::optional<harvest::RunEnd> end, int stopSignal, bool outputFailed) {
    if (!end || outputFailed) {
        return kExitFailure;
    }
    switch (*end) {
    case harvest::RunEnd::Completed:
        return kExitOk;
    case harvest::RunEnd::Stopped:
    case harvest::RunEnd::Blocked:
        if (stopSignal != 0) {
            return kExitSignalBase + stopSignal;
        }
        return *end == harvest::RunEnd::Blocked ? kExitBlocked : kExitOk;
    case harvest::RunEnd::LoadsFailed:
        return kExitLoadsFailed;
    }
    return kExitFailure;
}

int combinedHarvestStatus(const std::vector<int>& statuses) {
    if (statuses.empty()) {
        return kExitFailure; // no engine ran
    }
    int combined = statuses.front();
    for (const int status : statuses) {
        if (weight(status) > weight(combined)) {
            combined = status;
        }
    }
    return combined;
}

std::string runEnding(int status) {
    switch (status) {
    case kExitOk:
        return std::string(store::kCompleted);
    case kExitBlocked:
        return std::string(store::kBlocked);
    case kExitLoadsFailed:
        return std::string(store::kLoadsFailed);
    default:
        break;
    }
    if (status > kExitSignalBase) {
        return "signal " + std::to_string(status - kExitSignalBase);
    }
    return std::string(store::kFailed);
}

} // namespace tarnwick::cli
