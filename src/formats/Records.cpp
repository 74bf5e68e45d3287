#include "formats/Records.h"

#include <array>
#include <ctime>

namespace tarnwick::formats {

const std::vector<std::string>& harvestFieldNames() {
    static const std::vector<std::string> names{"kind", "value", "keyword", "row", "engine", "page", "url", "found_at"};
    return names;
}

HarvestRecordWriter::HarvestRecordWriter(Format format, OutputSink& sink, WriterOptions options)
    : m_writer(makeRecordWriter(format, sink, harvestFieldNames(), options)) {}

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

std::optional<std::chrono::sys_seconds> parseIsoUtcTime(std::string_view text) {
    constexpr std::string_view kDateShape = "dddd-dd-dd";
    constexpr std::string_view kTimeShape = "dddd-dd-ddTdd:dd:ddZ";
    const auto fits = [text](std::string_view shape) {
        if (text.size() != shape.size()) {
            return false;
        }
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const bool digit = text[i] >= '0' && text[i] <= '9';
            if (shape[i] == 'd' ? !digit : text[i] != shape[i]) {
                return false;
            }
        }
        return true;
    };
    if (!fits(kDateShape) && !fits(kTimeShape)) {
        return std::nullopt;
    }
    const auto number = [text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    using namespace std::chrono;
    const year_month_day date{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                              day{static_cast<unsigned>(number(8, 2))}};
    if (!date.ok()) {
        return std::nullopt;
    }
    if (text.size() == kDateShape.size()) {
        return sys_seconds{sys_days{date}};
    }
    const int hours = number(11, 2);
    const int minutes = number(14, 2);
    const int seconds = number(17, 2);
    if (hours > 23 || minutes > 59 || seconds > 59) {
        return std::nullopt;
    }
    return sys_days{date} + std::chrono::hours{hours} + std::chrono::minutes{minutes} + std::chrono::seconds{seconds};
}

} // namespace tarnwick::formats
