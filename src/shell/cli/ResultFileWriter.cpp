#include "shell/cli/ResultFileWriter.h"

#include <ostream>

namespace tarnwick::shell::cli {

ResultFileWriter::ResultFileWriter(std::string path, std::ostream& err) : m_path(std::move(path)), m_err(err) {
    reopen("ab");
}

ResultFileWriter::~ResultFileWriter() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void ResultFileWriter::resultAppended(const extract::ResultRecord& record, std::int32_t /*counter*/) {
    if (m_file == nullptr) {
        return;
    }
    const std::string line = record.value + "\r\n";
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fflush(m_file) != 0) {
        reportFailure();
    }
}

void ResultFileWriter::resultsCleared(std::int32_t /*counter*/) {
    reopen("wb");
}

void ResultFileWriter::reopen(const char* mode) {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    m_file = std::fopen(m_path.c_str(), mode);
    if (m_file == nullptr) {
        reportFailure();
    }
}

void ResultFileWriter::reportFailure() {
    if (!m_failed) {
        m_err << "error: Cannot create file " << m_path << '\n';
    }
    m_failed = true;
}

} // namespace tarnwick::shell::cli
