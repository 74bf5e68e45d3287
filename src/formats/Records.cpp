#include "formats/Records.h"

#include <array>
#include <ctime>

namespace tarnwick::formats {

HarvestRecordWriter::HarvestRecordWriter(Format format, OutputSink& sink, WriterOptions options)
    : m_writer(makeRecordWriter(format, sink, {"kind", "value", "keyword", "row", "engine", "page", "url", "found_at"},
                                options)) {}

void HarvestRecordWriter::write(const extract::ResultRecord& record) {
    const extract::ResultSource& source = record.source;
    const std::string foundAt = isoUtcTime(source.foundAt);
    const std::array<FieldValue, 8> values{
        FieldValue::text(extract::commandLineName(source.kind)),
        FieldValue::text(record.value),
        FieldValue::text(source.keyword),
        FieldValue::integer(source.row),
        FieldValue::text(source.engine),
        source.page ? FieldValue::integer(*source.page) : FieldValue::none(),
        FieldValue::text(source.url),
        FieldValue::text(foundAt),
    };
    m_writer->write(values);
}

LineRecordWriter::LineRecordWriter(Format format, OutputSink& sink, WriterOptions options)
    : m_writer(makeRecordWriter(format, sink, {"kind", "value", "line"}, options)) {}

void LineRecordWriter::write(extract::ContactKind kind, std::string_view value, std::uint64_t line) {
    const std::array<FieldValue, 3> values{FieldValue::text(extract::commandLineName(kind)), FieldValue::text(value),
                                           FieldValue::integer(static_cast<std::int64_t>(line))};
    m_writer->write(values);
}

std::string spreadsheetCsv(const extract::ResultList& results) {
    StringOutput output;
    output.write("\xEF\xBB\xBF");
    HarvestRecordWriter writer(Format::Csv, output);
    for (std::size_t i = 0; i < results.items().size(); ++i) {
        writer.write(results.record(i));
    }
    return output.bytes();
}

std::string isoUtcTime(std::chrono::sys_seconds time) {
    const std::time_t seconds = time.time_since_epoch().count();
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text.data(), length);
}

} // namespace tarnwick::formats
