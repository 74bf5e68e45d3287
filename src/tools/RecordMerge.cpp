#include "tools/RecordMerge.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "formats/RecordReader.h"
#include "text/Error.h"
#include "text/TextFile.h"

namespace tarnwick::tools {

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ",") + name;
    }
    return text;
}

// The records of the inputs read so far: the first of each kind and value, in the order met.
class RecordGathering {
public:
    RecordGathering(formats::Format format, std::size_t inputCount) : m_format(format) {
        // Reserved so that no file's bytes move while the records kept point into them.
        m_contents.reserve(inputCount);
    }

    void addFile(const std::string& path) {
        const std::string& bytes = m_contents.emplace_back(textfile::read(path));
        try {
            if (m_format == formats::Format::Csv) {
                checkHeader(path, formats::readCsvRecords(bytes, [this](const auto& record) { keep(record); }));
            } else {
                formats::readJsonLinesRecords(bytes, [this](const auto& record) { keep(record); });
            }
        } catch (const Error& error) {
            throw Error(path + ": " + error.what());
        }
    }

    std::size_t count() const { return m_kept.size(); }

    std::string mergedText() const {
        const char* lineEnd = m_format == formats::Format::Csv ? "\r\n" : "\n";
        std::string text;
        if (m_header) {
            text += m_header->byteOrderMark ? "\xEF\xBB\xBF" : "";
            text.append(m_header->text).append(lineEnd);
        }
        for (const std::string_view record : m_kept) {
            text.append(record).append(lineEnd);
        }
        return text;
    }

private:
    void keep(const formats::RecordText& record) {
        // The kind's length first: no kind and value run into another pair's.
        std::string key = std::to_string(record.kind.size()) + ':';
        key.append(record.kind).append(record.value);
        if (m_seen.insert(std::move(key)).second) {
            m_kept.push_back(record.text);
        }
    }

    void checkHeader(const std::string& path, std::optional<formats::CsvHeader> header) {
        if (!header) {
            return;
        }
        if (!m_header) {
            m_header = std::move(header);
            m_headerFile = path;
        } else if (header->columns != m_header->columns) {
            throw Error("the columns " + joined(header->columns) + " are not those of " + m_headerFile + " (" +
                        joined(m_header->columns) + ")");
        }
    }

    formats::Format m_format;
    std::vector<std::string> m_contents;
    std::unordered_set<std::string> m_seen;
    std::vector<std::string_view> m_kept;
    std::optional<formats::CsvHeader> m_header;
    std::string m_headerFile;
};

} // namespace

MergeOutcome mergeRecordFiles(const std::vector<std::string>& inputs, const std::string& output,
                              formats::Format format) {
    MergeOutcome outcome;
    RecordGathering gathering(format, inputs.size());
    try {
        for (const std::string& path : inputs) {
            gathering.addFile(path);
        }
        textfile::writeAtomically(output, gathering.mergedText());
    } catch (const Error& error) {
        outcome.setError(error);
    }
    outcome.lineCount = gathering.count();
    return outcome;
}

} // namespace tarnwick::tools
