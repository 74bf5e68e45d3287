#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/ContactKind.h"
#include "extract/ResultList.h"
#include "extract/ResultRecord.h"
#include "formats/RecordWriter.h"

// The two kinds of result record the program writes, each with its fields in a fixed order.
namespace tarnwick::formats {

// The fields of a harvest's result, in order: kind, value, keyword, row, engine, page, url, found_at.
const std::vector<std::string>& harvestFieldNames();

// A harvest's result: kind, value, keyword, row, engine, page, url, found_at.
class HarvestRecordWriter {
public:
    // txt as a harvest's result file has always been: GBK, CR LF.
    HarvestRecordWriter(Format format, OutputSink& sink, WriterOptions options = {});
    void write(const extract::ResultRecord& record);

private:
    std::unique_ptr<RecordWriter> m_writer;
};

// A result taken from page text: kind, value, line (the 1-based input line).
class LineRecordWriter {
public:
    LineRecordWriter(Format format, OutputSink& sink, WriterOptions options = {});
    void write(extract::ContactKind kind, std::string_view value, std::uint64_t line);

private:
    std::unique_ptr<RecordWriter> m_writer;
};

// The whole result list as csv for spreadsheet programs: UTF-8 with a byte-order mark (so they
// read the Chinese text as UTF-8), the header row, one record per item with where it came from.
std::string spreadsheetCsv(const extract::ResultList& results);

// ISO 8601 in UTC to the second: "2026-12-13T09:30:05Z".
std::string isoUtcTime(std::chrono::sys_seconds time);

// The time of "2026-12-13T09:30:05Z", or of "2026-12-13" (its first second); none for any other
// text, a date that does not exist included.
std::optional<std::chrono::sys_seconds> parseIsoUtcTime(std::string_view text);

} // namespace tarnwick::formats
