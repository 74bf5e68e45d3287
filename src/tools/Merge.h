#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::tools {

struct MergeOutcome {
    // Distinct lines gathered (written, when no error): the count the completion text shows.
    std::size_t lineCount = 0;
    // The failure's message ("Cannot open file %s" / "Cannot create file %s"), if any.
    std::optional<std::string> error;
};

// Merges the lines of every input file (in order) into one sorted list of lines that are distinct
// ignoring letter case, under the user's default locale; the spelling met first is kept. Writes
// them with CR LF to output, atomically, after every input has been read.
MergeOutcome mergeFiles(const std::vector<std::string>& inputs, const std::string& output);

// The status texts of the merge tool (GBK).
std::string mergeBusyText();                        // "数据正处理中..."
std::string mergeCompletionText(std::size_t count); // "文件合并去重完毕！共计：" + count

} // namespace tarnwick::tools
