#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::tools {

struct MergeOutcome {
    // Distinct lines gathered (written, when no error): the count the completion text shows.
    std::size_t lineCount = 0;
    // The failure's message ("Cannot open file %s", "Cannot create file %s", "Out of memory", a
    // collation that cannot be opened), if any.
    std::optional<std::string> error;
    // The operating system's reason for the error ("No space left on device"), when it has one:
    // the command line prints it, the window's error box shows the message alone.
    std::string errorReason;
    // Something the user should know although the merge went on (the locale's collation could
    // not be had, so the lines sort in the root order).
    std::optional<std::string> warning;

    // Takes a failure as the outcome's error, with its reason.
    void setError(const std::exception& failure);
};

// Merges the lines of every input file (in order) into one sorted list of lines that are distinct
// ignoring letter case, under the user's default locale; the spelling met first is kept. Writes
// them with CR LF to output, atomically, after every input has been read.
//
// Lines are split at CR, LF or CR LF (text::splitLines). Two lines are one line when they are
// equal after full Unicode case folding of their GBK text; lines sort by the collation of the
// locale named by LC_ALL, LC_COLLATE or LANG (the first one set; the root order for C or POSIX),
// letter case ignored, and lines the collation cannot tell apart by the folded text.
// An input that cannot be read ends the merge there and leaves output untouched; the count is
// then that of the distinct lines of the inputs before it. Nothing is raised: every failure
// (exhausted memory too) is the outcome's error, and the output is then left as it was. With no inputs, output is
// written empty (the merge command skips the merge when no file is chosen).
MergeOutcome mergeFiles(const std::vector<std::string>& inputs, const std::string& output);

// The status texts of the merge tool (GBK).
std::string mergeBusyText();                        // "数据正处理中..."
std::string mergeCompletionText(std::size_t count); // "文件合并去重完毕！共计：" + count

} // namespace tarnwick::tools
