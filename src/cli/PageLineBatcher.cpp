#include "cli/PageLineBatcher.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "text/ByteScan.h"

namespace tarnwick::cli {

PageLineBatcher::PageLineBatcher(std::size_t batchSize, std::size_t lineCap, BatchFn onBatch, std::size_t rawLineCap,
                                 LineFn convertLine)
    : m_batchSize(std::max<std::size_t>(batchSize, 1)), m_lineCap(lineCap), m_rawLineCap(std::max(rawLineCap, lineCap)),
      m_onBatch(std::move(onBatch)), m_convertLine(std::move(convertLine)) {}

namespace {

// The position behind the last CR or LF in bytes[from, before); from when there is none.
std::size_t lineStartBefore(std::string_view bytes, std::size_t from, std::size_t before) {
    const char* data = bytes.data();
    const void* lf = ::memrchr(data + from, '\n', before - from);
    const std::size_t afterLf =
        lf == nullptr ? from : static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
    const void* cr = ::memrchr(data + afterLf, '\r', before - afterLf);
    return cr == nullptr ? afterLf : static_cast<std::size_t>(static_cast<const char*>(cr) - data) + 1;
}

} // namespace

void PageLineBatcher::passOverLinesWithout(extract::LineTriggers triggers) {
    m_triggers = triggers;
}

void PageLineBatcher::feed(std::string_view bytes) {
    std::size_t at = 0;
    if (m_skipNextLf && !bytes.empty()) {
        m_skipNextLf = false;
        at = bytes[0] == '\n' ? 1 : 0;
    }
    const bool searchChunk = !m_triggers.empty() && !m_convertLine;
    extract::TriggerScanner scanner(searchChunk ? m_triggers : extract::LineTriggers{}, bytes);
    while (at < bytes.size()) {
        if (searchChunk && !m_lineOpen) {
            const std::size_t lineStart = nextLineToTake(bytes, at, scanner);
            // The region ends at a line start, so a CR at its end is a break of its own (or the
            // first half of a CR LF split between chunks, whose LF the next chunk passes over).
            if (m_numberLines) {
                m_lineNumber += text::bytescan::countLineBreaks(bytes.substr(at, lineStart - at));
            }
            at = lineStart;
            if (at == bytes.size()) {
                return;
            }
        }
        const std::size_t end = text::bytescan::findEither(bytes, at, '\r', '\n');
        appendToOpenLine(bytes.substr(at, end - at));
        if (end == bytes.size()) {
            return;
        }
        closeLine();
        at = end + 1;
        if (bytes[end] == '\r') {
            if (at == bytes.size()) {
                m_skipNextLf = true;
            } else if (bytes[at] == '\n') {
                ++at;
            }
        }
    }
}

// The start of the first line from at (a line start) on that holds a trigger, or else of the
// unfinished last line, which may still get one from the next chunk; bytes.size() when there is
// neither.
std::size_t PageLineBatcher::nextLineToTake(std::string_view bytes, std::size_t at, extract::TriggerScanner& scanner) {
    const std::size_t trigger = scanner.next(at);
    if (trigger < bytes.size()) {
        const std::size_t lineStart = lineStartBefore(bytes, at, trigger);
        m_keptTrigger = trigger - lineStart + extract::kLongestTrigger <= m_lineCap;
        return lineStart;
    }
    const std::size_t lastLineStart = lineStartBefore(bytes, at, bytes.size());
    if (lastLineStart == bytes.size() && lastLineStart > at) {
        m_skipNextLf = bytes.back() == '\r';
    }
    return lastLineStart;
}

void PageLineBatcher::appendToOpenLine(std::string_view bytes) {
    if (m_count == m_lines.size()) {
        m_lines.emplace_back();
        m_lineNumbers.emplace_back();
    }
    std::string& line = m_lines[m_count];
    if (!m_lineOpen) {
        line.clear();
        m_lineOpen = true;
    }
    if (line.size() < m_rawLineCap) {
        line.append(bytes.substr(0, m_rawLineCap - line.size()));
    }
}

void PageLineBatcher::closeLine() {
    std::string& line = m_lines[m_count];
    if (m_convertLine) {
        m_convertLine(line);
    }
    if (line.size() > m_lineCap) {
        line.resize(m_lineCap);
    }
    m_lineOpen = false;
    m_lineNumbers[m_count] = m_lineNumber++;
    const bool keptTrigger = std::exchange(m_keptTrigger, false);
    if (!m_triggers.empty() && !keptTrigger && !extract::holdsTrigger(m_triggers, line)) {
        return; // the string is taken again for the next line
    }
    if (++m_count == m_batchSize) {
        m_count = 0; // handed over before the call, so a batch whose handling fails is not handed over again
        m_onBatch(m_lines, m_lineNumbers);
    }
}

void PageLineBatcher::endInput() {
    if (m_lineOpen) {
        closeLine();
    }
    m_skipNextLf = false;
}

void PageLineBatcher::flush() {
    if (m_count == 0) {
        return;
    }
    m_lines.resize(m_count);
    m_lineNumbers.resize(m_count);
    m_count = 0;
    m_onBatch(m_lines, m_lineNumbers);
}

} // namespace tarnwick::cli
