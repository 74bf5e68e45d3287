#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading back result records written as csv or jsonl (by a harvest, extract or the desktop
// program's save): each record's kind and value, beside the record's own text as it stands, so
// that a record can be passed on byte for byte.
namespace tarnwick::formats {

// One record: its text without the line end, where it begins (the file's line, from 1), and its
// kind and value (UTF-8, unquoted or unescaped).
struct RecordText {
    std::string_view text;
    std::size_t line;
    std::string_view kind;
    std::string_view value;
};

using RecordFn = std::function<void(const RecordText& record)>;

// A csv file's header row: its text without the line end and its column names.
struct CsvHeader {
    std::string_view text;
    bool byteOrderMark = false; // the file began with UTF-8's byte-order mark, before the header
    std::vector<std::string> columns;
};

// Reads RFC 4180 text: a header row naming the columns, "kind" and "value" among them, then
// records of as many fields. Records end with CR LF, LF or CR; a field in quotes may hold commas,
// line breaks and doubled quotes; empty lines are passed over, and so are a byte-order mark where
// a row begins and the header row again (files joined with cat). The header, none for a file
// without any row. Raises tarnwick::Error "line N: ..." for text that is no such file: a row that
// is not UTF-8, a header row of other columns inside the data.
std::optional<CsvHeader> readCsvRecords(std::string_view bytes, const RecordFn& onRecord);

// Reads JSON Lines: one JSON object a line with the strings "kind" and "value" among its members.
// Lines end with LF, CR LF or CR; empty lines are passed over, and so is a byte-order mark where a
// line begins (no part of the record). Raises tarnwick::Error "line N: ..." for a line that is no
// such object or not UTF-8.
void readJsonLinesRecords(std::string_view bytes, const RecordFn& onRecord);

} // namespace tarnwick::formats
