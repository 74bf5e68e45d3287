#include "formats/RecordWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "text/Gbk.h"
#include "text/TextPrimitives.h"

namespace tarnwick::formats {

namespace {

// GBK text as UTF-8; ASCII text, most items, is the same in both.
void appendUtf8(std::string& out, std::string_view gbk) {
    if (text::isAscii(gbk)) {
        out += gbk;
    } else {
        out += gbk::toUtf8(gbk);
    }
}

// UTF-8 text as it is, or as GBK.
void appendFromUtf8(std::string& out, std::string_view utf8, bool keepUtf8) {
    if (keepUtf8 || text::isAscii(utf8)) {
        out += utf8;
    } else {
        out += gbk::fromUtf8(utf8);
    }
}

std::string utf8Of(std::string_view gbk) {
    std::string utf8;
    appendUtf8(utf8, gbk);
    return utf8;
}

class TxtWriter : public RecordWriter {
public:
    TxtWriter(OutputSink& sink, std::size_t valueField, WriterOptions options)
        : m_sink(sink), m_valueField(valueField), m_options(options) {}

    void write(std::span<const FieldValue> values) override {
        m_line.clear();
        const FieldValue& value = values[m_valueField];
        if (value.type == FieldValue::Type::Utf8Text) {
            appendFromUtf8(m_line, value.utf8, m_options.txtUtf8);
        } else if (m_options.txtUtf8) {
            appendUtf8(m_line, value.gbk);
        } else {
            m_line += value.gbk;
        }
        m_line += m_options.txtLineEnd;
        m_sink.write(m_line);
    }

private:
    OutputSink& m_sink;
    std::size_t m_valueField;
    WriterOptions m_options;
    std::string m_line;
};

// RFC 4180: a field holding a comma, a quote, CR or LF is quoted, its quotes doubled; records end
// with CR LF.
class CsvWriter : public RecordWriter {
public:
    CsvWriter(OutputSink& sink, const std::vector<std::string>& fieldNames, bool header) : m_sink(sink) {
        if (!header) {
            return;
        }
        for (const std::string& name : fieldNames) {
            appendField(name);
        }
        endRecord();
    }

    void write(std::span<const FieldValue> values) override {
        for (const FieldValue& value : values) {
            switch (value.type) {
            case FieldValue::Type::Text:
                m_utf8.clear();
                appendUtf8(m_utf8, value.gbk);
                appendField(m_utf8);
                break;
            case FieldValue::Type::Utf8Text:
                appendField(value.utf8);
                break;
            case FieldValue::Type::Integer:
                appendField(std::to_string(value.number));
                break;
            case FieldValue::Type::None:
                appendField({});
                break;
            }
        }
        endRecord();
    }

private:
    void appendField(std::string_view field) {
        if (m_fieldsInLine++ > 0) {
            m_line += ',';
        }
        if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
            m_line += field;
            return;
        }
        m_line += '"';
        for (const char c : field) {
            if (c == '"') {
                m_line += '"';
            }
            m_line += c;
        }
        m_line += '"';
    }

    void endRecord() {
        m_line += "\r\n";
        m_sink.write(m_line);
        m_line.clear();
        m_fieldsInLine = 0;
    }

    OutputSink& m_sink;
    std::string m_line;
    std::string m_utf8;
    std::size_t m_fieldsInLine = 0;
};

// One JSON object a line, its members in the fields' order. nlohmann-json writes the member names
// and every string that needs escaping; a string of plain printable ASCII, nearly every item, is
// its own JSON text between quotes and is copied as it is, which spares the escaping its
// byte-by-byte pass (a large share of the whole run's time on big inputs).
class JsonLinesWriter : public RecordWriter {
public:
    JsonLinesWriter(OutputSink& sink, const std::vector<std::string>& fieldNames) : m_sink(sink) {
        for (std::size_t i = 0; i < fieldNames.size(); ++i) {
            m_memberHeads.push_back((i == 0 ? "{" : ",") + nlohmann::json(fieldNames[i]).dump() + ":");
        }
    }

    // The line is put together in a buffer sized once for the record, piece by piece without
    // further checks: this runs for every item of inputs of any size.
    void write(std::span<const FieldValue> values) override {
        std::size_t bound = 2; // "}\n"
        for (std::size_t i = 0; i < values.size(); ++i) {
            bound += m_memberHeads[i].size() + kMaxValueBytes +
                     kMaxBytesPerTextByte * (values[i].gbk.size() + values[i].utf8.size());
        }
        if (m_buffer.size() < bound) {
            m_buffer.resize(bound);
        }
        char* at = m_buffer.data();
        for (std::size_t i = 0; i < values.size(); ++i) {
            at = put(at, m_memberHeads[i]);
            at = putValue(at, values[i]);
        }
        at = put(at, "}\n");
        m_sink.write(std::string_view(m_buffer.data(), static_cast<std::size_t>(at - m_buffer.data())));
    }

private:
    // Room for a value beside its text: quotes, the digits of an integer, "null".
    static constexpr std::size_t kMaxValueBytes = 24;
    // What one GBK byte can become in a JSON string: a control byte is written "\u001f"; a
    // character of two bytes (or a byte that is none, U+FFFD) three bytes of UTF-8.
    static constexpr std::size_t kMaxBytesPerTextByte = 6;

    static char* put(char* at, std::string_view text) {
        std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }

    // A byte at a step through a table: a sixteen-byte SSE2 scan was no more than 1.07 times faster
    // on bench_scans' BM_WriteJsonLines (113 to 117 ms against 121 to 125 ms, CPU time, medians of
    // five), too little to keep.
    static bool isPlainAscii(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return kPlain[static_cast<unsigned char>(c)]; });
    }

    // The bytes that stand for themselves inside a JSON string: printable ASCII but the quote and
    // the backslash.
    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int byte = 0x20; byte < 0x7F; ++byte) {
            plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
        }
        return plain;
    }();

    char* putValue(char* at, const FieldValue& value) {
        switch (value.type) {
        case FieldValue::Type::Text:
            return isPlainAscii(value.gbk) ? putQuoted(at, value.gbk) : putEscaped(at, utf8Of(value.gbk));
        case FieldValue::Type::Utf8Text:
            return isPlainAscii(value.utf8) ? putQuoted(at, value.utf8) : putEscaped(at, std::string(value.utf8));
        case FieldValue::Type::Integer:
            return std::to_chars(at, at + kMaxValueBytes, value.number).ptr;
        case FieldValue::Type::None:
            break;
        }
        return put(at, "null");
    }

    // Plain printable ASCII: its own JSON text between quotes.
    static char* putQuoted(char* at, std::string_view text) {
        *at++ = '"';
        at = put(at, text);
        *at++ = '"';
        return at;
    }

    // A string that needs escaping, written by nlohmann-json.
    static char* putEscaped(char* at, std::string utf8) {
        return put(at, nlohmann::json(std::move(utf8)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    OutputSink& m_sink;
    std::vector<std::string> m_memberHeads; // '{' or ',', the member's name and ':'
    std::vector<char> m_buffer;
};

} // namespace

std::optional<Format> formatFromName(std::string_view name) {
    if (name == "txt") {
        return Format::Txt;
    }
    if (name == "csv") {
        return Format::Csv;
    }
    if (name == "jsonl") {
        return Format::Jsonl;
    }
    return std::nullopt;
}

std::unique_ptr<RecordWriter> makeRecordWriter(Format format, OutputSink& sink, std::vector<std::string> fieldNames,
                                               WriterOptions options) {
    switch (format) {
    case Format::Txt: {
        const auto value = std::find(fieldNames.begin(), fieldNames.end(), "value");
        return std::make_unique<TxtWriter>(sink, static_cast<std::size_t>(value - fieldNames.begin()), options);
    }
    case Format::Csv:
        return std::make_unique<CsvWriter>(sink, fieldNames, options.csvHeader);
    case Format::Jsonl:
        return std::make_unique<JsonLinesWriter>(sink, fieldNames);
    }
    return nullptr;
}

} // namespace tarnwick::formats
