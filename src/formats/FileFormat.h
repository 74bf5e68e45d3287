#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/RecordWriter.h"

// What format a file of results is in, as its name says and as its text shows: a file that a
// command adds to must keep one format.
namespace tarnwick::formats {

// The format a file's name gives: its ending ".txt", ".csv" or ".jsonl", in any letter case; none
// for any other name.
std::optional<Format> formatOfFileName(const std::string& path);

// The format the beginning of a file of results shows (a byte-order mark and empty lines passed
// over): jsonl when its first line is a JSON object, csv when it is a header row naming the columns
// kind and value, txt otherwise; none for a file without any text.
std::optional<Format> formatOfContent(std::string_view head);

// "txt", "csv" or "jsonl".
std::string formatName(Format format);

} // namespace tarnwick::formats
