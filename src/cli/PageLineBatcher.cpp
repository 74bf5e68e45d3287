#include "cli/PageLineBatcher.h"

#include <algorithm>

#include "text/ByteScan.h"

namespace tarnwick::cli {

PageLineBatcher::PageLineBatcher(std::size_t batchSize, std::size_t lineCap, BatchFn onBatch, std::size_t rawLineCap,
                                 LineFn convertLine)
    : m_batchSize(std::max<std::size_t>(batchSize, 1)), m_lineCap(lineCap), m_rawLineCap(std::max(rawLineCap, lineCap)),
      m_onBatch(std::move(onBatch)), m_convertLine(std::move(convertLine)) {}

void PageLineBatcher::feed(std::string_view bytes) {
    std::size_t at = 0;
    if (m_skipNextLf && !bytes.empty()) {
        m_skipNextLf = false;
        at = bytes[0] == '\n' ? 1 : 0;
    }
    while (at < bytes.size()) {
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

void PageLineBatcher::appendToOpenLine(std::string_view bytes) {
    if (m_count == m_lines.size()) {
        m_lines.emplace_back();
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
    if (++m_count == m_batchSize) {
        m_count = 0; // handed over before the call, so a batch whose handling fails is not handed over again
        m_onBatch(m_lines);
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
    m_count = 0;
    m_onBatch(m_lines);
}

} // namespace tarnwick::cli
