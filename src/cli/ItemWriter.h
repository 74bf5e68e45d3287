#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "text/Error.h"
#include "text/Gbk.h"

namespace tarnwick::cli {

// Writes items one a line through a large buffer, as GBK or converted to UTF-8. What is still
// buffered is written by flush(), which the owner calls at the end.
class ItemWriter {
public:
    ItemWriter(std::ostream& out, bool utf8) : m_out(out), m_utf8(utf8) { m_buffer.reserve(kFlushSize + 4096); }
    ItemWriter(const ItemWriter&) = delete;
    ItemWriter& operator=(const ItemWriter&) = delete;

    void write(std::string_view item) {
        if (m_utf8) {
            m_buffer += gbk::toUtf8(item);
        } else {
            m_buffer += item;
        }
        m_buffer += '\n';
        if (m_buffer.size() >= kFlushSize) {
            flush();
        }
    }

    // Raises tarnwick::Error when the output cannot be written (a full disk), so a long run stops
    // at once instead of reporting success.
    void flush() {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_out.flush();
        m_buffer.clear();
        if (!m_out) {
            throw Error("Cannot write the output");
        }
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 16;

    std::ostream& m_out;
    bool m_utf8;
    std::string m_buffer;
};

} // namespace tarnwick::cli
