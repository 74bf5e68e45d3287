#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/LineTriggers.h"

namespace tarnwick::cli {

// Turns a stream of input bytes, fed in chunks of any size, into page lines handed over in
// batches: lines break at CR, LF or CR LF (a CR LF split between two chunks is still one break),
// a break at the very end of an input adds no empty last line, and every line keeps only its
// first lineCap bytes, however long it is in the input. Each line handed over comes with its
// 1-based number in the input (counted on through every input fed, lines passed over included).
// The strings of a batch are reused for the next one, so steady work allocates nothing per line.
class PageLineBatcher {
public:
    // lineNumbers[i]: the input line number of lines[i]. The lines may be changed (the batcher
    // reuses their strings only).
    using BatchFn = std::function<void(std::vector<std::string>& lines, std::span<const std::uint64_t> lineNumbers)>;
    // Turns a finished raw line into a page line in place (an encoding conversion).
    using LineFn = std::function<void(std::string& line)>;

    // rawLineCap: the bytes of an input line kept before convertLine runs (at least lineCap).
    PageLineBatcher(std::size_t batchSize, std::size_t lineCap, BatchFn onBatch, std::size_t rawLineCap = 0,
                    LineFn convertLine = {});

    // From now on a line in which none of the triggers occurs (after the conversion, within the
    // kept bytes) is not handed over. Without a conversion each chunk is searched for the
    // triggers as a whole, and the lines without one are passed over without being cut out.
    void passOverLinesWithout(extract::LineTriggers triggers);

    // Whether the lines passed over are counted for the line numbers (on at first). Counting
    // them takes a pass over every byte; without it the numbers are meaningless.
    void numberLines(bool on) { m_numberLines = on; }

    void feed(std::string_view bytes);
    // The end of one input: an unfinished last line is a line of its own.
    void endInput();
    // Hands over the lines that do not fill a whole batch; call after the last input.
    void flush();

private:
    std::size_t nextLineToTake(std::string_view bytes, std::size_t at, extract::TriggerScanner& scanner);
    void appendToOpenLine(std::string_view bytes);
    void closeLine();

    std::size_t m_batchSize;
    std::size_t m_lineCap;
    std::size_t m_rawLineCap;
    BatchFn m_onBatch;
    LineFn m_convertLine;
    extract::LineTriggers m_triggers;
    std::vector<std::string> m_lines;         // the first m_count entries are this batch's lines
    std::vector<std::uint64_t> m_lineNumbers; // beside m_lines
    std::uint64_t m_lineNumber = 1;           // of the line being fed
    bool m_numberLines = true;
    std::size_t m_count = 0;
    bool m_lineOpen = false;    // bytes of m_lines[m_count] were fed since the last break
    bool m_keptTrigger = false; // the chunk search found a trigger within the open line's kept bytes
    bool m_skipNextLf = false;  // the last chunk ended in CR: a leading LF of the next belongs to it
};

} // namespace tarnwick::cli
