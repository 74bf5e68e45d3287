#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/OutputSink.h"

// The output formats of results: txt (the item alone, one a line, as always), csv (RFC 4180, a
// header row, UTF-8) and jsonl (one JSON object a line, UTF-8). A record is a row of named
// fields; text arrives as GBK and leaves csv and jsonl as UTF-8.
namespace tarnwick::formats {

enum class Format { Txt, Csv, Jsonl };

// "txt", "csv" or "jsonl"; none for any other name.
std::optional<Format> formatFromName(std::string_view name);

// One field of a record: GBK text, UTF-8 text (read back from a file that holds UTF-8), an integer,
// or nothing (csv: an empty field, jsonl: null).
struct FieldValue {
    enum class Type { Text, Utf8Text, Integer, None };

    static FieldValue text(std::string_view gbk) { return {Type::Text, gbk, 0}; }
    static FieldValue utf8Text(std::string_view utf8) { return {Type::Utf8Text, {}, 0, utf8}; }
    static FieldValue integer(std::int64_t number) { return {Type::Integer, {}, number}; }
    static FieldValue none() { return {Type::None, {}, 0}; }

    Type type;
    std::string_view gbk;
    std::int64_t number;
    std::string_view utf8 = {};
};

// Choices within a format: how txt ends an item and whether it converts it to UTF-8 (csv and
// jsonl always do), and whether csv begins with its header row (not when appending to a file
// that has one).
struct WriterOptions {
    std::string_view txtLineEnd = "\r\n";
    bool txtUtf8 = false;
    bool csvHeader = true;
};

// Writes records of one set of fields to a sink. csv writes its header row before the first
// record; the sink's errors pass through to the caller.
class RecordWriter {
public:
    virtual ~RecordWriter() = default;
    // values: one per field, in the fields' order.
    virtual void write(std::span<const FieldValue> values) = 0;
};

// fieldNames: the record's fields in order; txt writes the one named "value".
std::unique_ptr<RecordWriter> makeRecordWriter(Format format, OutputSink& sink, std::vector<std::string> fieldNames,
                                               WriterOptions options = {});

} // namespace tarnwick::formats
