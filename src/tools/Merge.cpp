#include "tools/Merge.h"

#include <exception>

#include "text/Error.h"
#include "text/Lines.h"
#include "text/TextFile.h"
#include "tools/CaselessCollator.h"
#include "tools/DistinctLines.h"

namespace tarnwick::tools {

namespace {

// The inputs' bytes, read in order until every input is read or one cannot be, and their lines
// (views into those bytes).
class GatheredLines {
public:
    explicit GatheredLines(std::size_t inputCount) {
        // Reserved so that no file's bytes move while lines point into them.
        m_contents.reserve(inputCount);
    }

    void addFile(const std::string& path) { m_contents.push_back(textfile::read(path)); }

    // The lines of the files added, in order; the list is sized once, as it is the largest
    // besides the bytes themselves.
    std::vector<std::string_view> lines() const {
        std::size_t count = 0;
        for (const std::string& content : m_contents) {
            text::forEachLine(content, [&count](std::string_view) { ++count; });
        }
        std::vector<std::string_view> lines;
        lines.reserve(count);
        for (const std::string& content : m_contents) {
            text::forEachLine(content, [&lines](std::string_view line) { lines.push_back(line); });
        }
        return lines;
    }

private:
    std::vector<std::string> m_contents;
};

std::string joinKept(const std::vector<std::string_view>& lines, const std::vector<std::uint32_t>& kept) {
    std::size_t size = 0;
    for (std::uint32_t index : kept) {
        size += lines[index].size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (std::uint32_t index : kept) {
        out += lines[index];
        out += "\r\n";
    }
    return out;
}

} // namespace

namespace {

// The merge itself; any failure it raises is the outcome's error.
void merge(const std::vector<std::string>& inputs, const std::string& output, MergeOutcome& outcome) {
    GatheredLines gathered(inputs.size());
    std::exception_ptr readFailure;
    try {
        for (const std::string& path : inputs) {
            gathered.addFile(path);
        }
    } catch (const std::exception&) {
        readFailure = std::current_exception();
    }
    const std::vector<std::string_view> lines = gathered.lines();
    CaselessCollator collator(userCollationLocale());
    if (!collator.fallbackWarning().empty()) {
        outcome.warning = collator.fallbackWarning();
    }
    const std::vector<std::uint32_t> kept = distinctLinesInOrder(lines, collator);
    outcome.lineCount = kept.size();
    if (readFailure) {
        std::rethrow_exception(readFailure); // a read failure leaves the output as it was
    }
    textfile::writeAtomically(output, joinKept(lines, kept));
}

} // namespace

// Every failure is reported in the outcome, exhausted memory and a collation that cannot be had
// included: the window's merge must not take the program down with the user's unsaved work.
MergeOutcome mergeFiles(const std::vector<std::string>& inputs, const std::string& output) {
    MergeOutcome outcome;
    try {
        merge(inputs, output, outcome);
    } catch (const std::exception& error) {
        outcome.setError(error);
    }
    return outcome;
}

void MergeOutcome::setError(const std::exception& failure) {
    error = failureMessage(failure);
    errorReason = systemReason(failure);
}

// "数据正处理中..."
std::string mergeBusyText() {
    return "\xCA\xFD\xBE\xDD\xD5\xFD\xB4\xA6\xC0\xED\xD6\xD0...";
}

// "文件合并去重完毕！共计：" and the count
std::string mergeCompletionText(std::size_t count) {
    return "\xCE\xC4\xBC\xFE\xBA\xCF\xB2\xA2\xC8\xA5\xD6\xD8\xCD\xEA\xB1\xCF\xA3\xA1\xB9\xB2\xBC\xC6\xA3\xBA" +
           std::to_string(count);
}

} // namespace tarnwick::tools
