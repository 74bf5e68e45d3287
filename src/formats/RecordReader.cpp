#include "formats/RecordReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "text/Error.h"
#include "text/Lines.h"
#include "text/Utf8.h"

namespace tarnwick::formats {

namespace {

[[noreturn]] void fail(std::size_t line, const std::string& problem) {
    throw Error("line " + std::to_string(line) + ": " + problem);
}

// The outputs are UTF-8: bytes in another encoding (GBK) would spoil the file they are merged into.
void requireUtf8(std::size_t line, std::string_view text) {
    if (!utf8::isValid(text)) {
        fail(line, "bytes that are not UTF-8 text");
    }
}

// RFC 4180 text taken apart record by record, counting the file's lines as it goes.
class CsvText {
public:
    explicit CsvText(std::string_view bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    std::size_t line() const { return m_line; }

    // Byte-order marks where a record begins: files joined one after another (with cat) keep
    // the marks their parts began with, and a part may have been given a second one.
    void skipByteOrderMarks() { m_at = m_bytes.size() - utf8::withoutByteOrderMark(m_bytes.substr(m_at)).size(); }

    // The next record: its fields (in fields) and its text without the line end.
    std::string_view nextRecord(std::vector<std::string>& fields) {
        const std::size_t start = m_at;
        std::size_t count = 0;
        do {
            if (fields.size() <= count) {
                fields.emplace_back();
            }
            readField(fields[count++]);
        } while (take(','));
        fields.resize(count);
        const std::string_view text = m_bytes.substr(start, m_at - start);
        takeLineEnd();
        return text;
    }

private:
    bool take(char c) {
        if (atEnd() || m_bytes[m_at] != c) {
            return false;
        }
        ++m_at;
        return true;
    }

    bool atFieldEnd() const {
        return atEnd() || m_bytes[m_at] == ',' || m_bytes[m_at] == '\r' || m_bytes[m_at] == '\n';
    }

    // CR LF, LF or CR, counted as one line.
    bool takeLineEnd() {
        const bool cr = take('\r');
        if (take('\n') || cr) {
            ++m_line;
            return true;
        }
        return false;
    }

    void readField(std::string& field) {
        field.clear();
        if (!take('"')) {
            const std::size_t start = m_at;
            while (!atFieldEnd()) {
                ++m_at;
            }
            field.assign(m_bytes.substr(start, m_at - start));
            return;
        }
        const std::size_t opened = m_line;
        for (;;) {
            if (atEnd()) {
                fail(opened, "a quoted field is not closed");
            }
            if (take('"')) {
                if (!take('"')) {
                    break;
                }
                field += '"';
            } else if (const std::size_t at = m_at; takeLineEnd()) {
                field.append(m_bytes.substr(at, m_at - at));
            } else {
                field += m_bytes[m_at++];
            }
        }
        if (!atFieldEnd()) {
            fail(m_line, "text after a quoted field");
        }
    }

    std::string_view m_bytes;
    std::size_t m_at = 0;
    std::size_t m_line = 1;
};

std::size_t columnOf(const std::vector<std::string>& columns, std::string_view name) {
    const auto found = std::find(columns.begin(), columns.end(), name);
    if (found == columns.end()) {
        fail(1, "the header row has no column \"" + std::string(name) + "\"");
    }
    return static_cast<std::size_t>(found - columns.begin());
}

// The header row and where its kind and value columns are.
struct CsvColumns {
    CsvHeader header;
    std::size_t kind = 0;
    std::size_t value = 0;

    // A row that names columns rather than holding a record: the header row again (files joined
    // with cat), or the header of a file with other columns.
    bool isHeaderAgain(std::size_t line, const std::vector<std::string>& fields) const {
        if (fields == header.columns) {
            return true;
        }
        if (fields.size() == header.columns.size() && fields[kind] == "kind" && fields[value] == "value") {
            fail(line, "a header row of other columns inside the data");
        }
        return false;
    }
};

} // namespace

std::optional<CsvHeader> readCsvRecords(std::string_view bytes, const RecordFn& onRecord) {
    std::optional<CsvColumns> columns;
    const bool byteOrderMark = bytes.starts_with(utf8::kByteOrderMark);
    CsvText text(bytes);
    std::vector<std::string> fields;
    while (!text.atEnd()) {
        text.skipByteOrderMarks();
        const std::size_t line = text.line();
        const std::string_view record = text.nextRecord(fields);
        if (record.empty()) {
            continue;
        }
        requireUtf8(line, record);
        if (!columns) {
            columns.emplace();
            columns->header = {record, byteOrderMark, fields};
            columns->kind = columnOf(fields, "kind");
            columns->value = columnOf(fields, "value");
            continue;
        }
        if (fields.size() != columns->header.columns.size()) {
            fail(line, std::to_string(fields.size()) + " fields where the header row has " +
                           std::to_string(columns->header.columns.size()));
        }
        if (!columns->isHeaderAgain(line, fields)) {
            onRecord({record, line, fields[columns->kind], fields[columns->value]});
        }
    }
    if (!columns) {
        return std::nullopt;
    }
    return columns->header;
}

void readJsonLinesRecords(std::string_view bytes, const RecordFn& onRecord) {
    std::size_t line = 0;
    text::forEachLine(bytes, [&](std::string_view text) {
        ++line;
        // A line may begin with a byte-order mark: the file's own, or a part's of files joined.
        text = utf8::withoutByteOrderMark(text);
        if (text.find_first_not_of(" \t") == std::string_view::npos) {
            return;
        }
        requireUtf8(line, text);
        const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
        if (!object.is_object()) {
            fail(line, object.is_discarded() ? "no JSON text" : "no JSON object");
        }
        const auto kind = object.find("kind");
        const auto value = object.find("value");
        if (kind == object.end() || value == object.end() || !kind->is_string() || !value->is_string()) {
            fail(line, "an object without the strings \"kind\" and \"value\"");
        }
        onRecord({text, line, kind->get_ref<const std::string&>(), value->get_ref<const std::string&>()});
    });
}

} // namespace tarnwick::formats
