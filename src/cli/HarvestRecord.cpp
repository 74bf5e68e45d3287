#include "cli/HarvestRecord.h"

#include <limits>

namespace tarnwick::cli {

std::string rowsText(const harvest::RowSelection& rows) {
    std::string text;
    if (rows.first != 0 || rows.last != std::numeric_limits<std::int32_t>::max()) {
        text = "rows " + std::to_string(rows.first) + "-" + std::to_string(rows.last);
    }
    if (rows.shardCount > 1) {
        text += (text.empty() ? "" : ", ") + std::string("shard ") + std::to_string(rows.shardIndex) + "/" +
                std::to_string(rows.shardCount);
    }
    return text.empty() ? "all" : text;
}

store::RunDescription describeHarvest(const HarvestOptions& options, std::vector<std::string> engines,
                                      std::vector<extract::ContactKind> kinds, std::chrono::sys_seconds started,
                                      std::optional<std::int64_t> resumes) {
    store::RunDescription run;
    run.started = started;
    run.frontEnd = store::kHarvestRun;
    run.engines = std::move(engines);
    run.kinds = std::move(kinds);
    run.keywords = options.keywordFile;
    run.rows = rowsText(options.rows);
    run.resumes = resumes;
    return run;
}

std::string storeProblemMessage(const store::StoreProblem& problem) {
    const std::string message = store::describeInEnglish(problem);
    if (problem.kind == store::StoreProblem::Kind::SetAside) {
        return message;
    }
    return message + "; the run goes on without the store, writing every item to the output";
}

} // namespace tarnwick::cli
