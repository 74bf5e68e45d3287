#include "cli/PageReport.h"

#include <nlohmann/json.hpp>

#include "text/Gbk.h"

namespace tarnwick::cli {

namespace {

using Json = nlohmann::ordered_json;

std::string markerKind(harvest::BlockMatch::Kind kind) {
    switch (kind) {
    case harvest::BlockMatch::Kind::Address:
        return "address";
    case harvest::BlockMatch::Kind::Heading:
        return "heading";
    case harvest::BlockMatch::Kind::Text:
        return "text";
    }
    return "";
}

std::string utf8(const std::string& gbkText) {
    return gbk::toUtf8(gbkText);
}

std::string kindName(extract::ContactKind kind) {
    return std::string(extract::commandLineName(kind));
}

void writeLine(std::ostream& out, const Json& object) {
    out << object.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

void writeJsonl(std::ostream& out, const PageReportHeader& header, const harvest::PageVerdicts& verdicts) {
    writeLine(out, {{"verdict", "page"},
                    {"file", header.file},
                    {"address", utf8(header.address)},
                    {"engine", header.engineName},
                    {"base_url", header.engineUrl}});
    writeLine(out, {{"verdict", "empty"}, {"empty", verdicts.empty}});
    Json block = {{"verdict", "block"}, {"blocked", verdicts.block.has_value()}};
    if (verdicts.block) {
        block["marker"] = utf8(verdicts.block->marker);
        block["marker_kind"] = markerKind(verdicts.block->kind);
        block["address"] = utf8(verdicts.blockAddress);
    }
    writeLine(out, block);
    if (verdicts.empty || verdicts.block) {
        return;
    }
    Json next = {{"verdict", "next_page"}, {"follows", verdicts.nextPage.has_value()}};
    if (verdicts.nextPage) {
        next["sign"] = std::string(harvest::signName(verdicts.nextPage->kind));
        next["evidence"] = utf8(verdicts.nextPage->evidence);
    }
    writeLine(out, next);
    if (!verdicts.resultRulesProblem.empty()) {
        writeLine(out, {{"verdict", "result_rules"}, {"problem", utf8(verdicts.resultRulesProblem)}});
    }
    if (verdicts.unansweredRedirects > 0) {
        writeLine(out, {{"verdict", "redirects"},
                        {"unanswered", verdicts.unansweredRedirects},
                        {"problem", utf8(verdicts.redirectProblem)}});
    }
    for (const harvest::FoundItem& item : verdicts.items) {
        writeLine(out, {{"kind", kindName(item.kind)}, {"value", utf8(item.value)}, {"found_by", item.foundBy}});
    }
}

void writeText(std::ostream& out, const PageReportHeader& header, const harvest::PageVerdicts& verdicts) {
    out << "page:      " << header.file << " as " << utf8(header.address) << '\n';
    out << "engine:    " << utf8(header.engineTitle) << " (" << header.engineName << ", " << header.engineUrl << ")\n";
    if (verdicts.empty) {
        out << "empty:     the page has no text at all; a run takes it for a failed load and asks again\n";
        return;
    }
    if (verdicts.block) {
        out << "block:     yes, by the " << markerKind(verdicts.block->kind) << " marker \""
            << utf8(verdicts.block->marker) << "\" at " << utf8(verdicts.blockAddress)
            << "; a run harvests nothing of it\n";
        return;
    }
    out << "block:     no\n";
    if (verdicts.nextPage) {
        out << "next page: yes, by a " << harvest::signName(verdicts.nextPage->kind) << ": "
            << utf8(verdicts.nextPage->evidence) << '\n';
    } else {
        out << "next page: no; a run goes on with the next keyword line\n";
    }
    if (!verdicts.resultRulesProblem.empty()) {
        out << "warning:   the engine's result rules could not be applied: " << utf8(verdicts.resultRulesProblem)
            << '\n';
    }
    if (verdicts.unansweredRedirects > 0) {
        out << "warning:   " << verdicts.unansweredRedirects << " redirect(s) named no address ("
            << utf8(verdicts.redirectProblem) << ")\n";
    }
    for (const extract::ContactKind kind : header.kinds) {
        std::vector<const harvest::FoundItem*> found;
        for (const harvest::FoundItem& item : verdicts.items) {
            if (item.kind == kind) {
                found.push_back(&item);
            }
        }
        out << kindName(kind) << ": " << std::string(std::max<std::size_t>(1, 10 - kindName(kind).size() - 1), ' ')
            << found.size() << '\n';
        for (const harvest::FoundItem* item : found) {
            out << "  " << utf8(item->value);
            if (item->foundBy != "text") {
                out << "  (" << item->foundBy << ')';
            }
            out << '\n';
        }
    }
}

} // namespace

void writePageReport(std::ostream& out, PageReportFormat format, const PageReportHeader& header,
                     const harvest::PageVerdicts& verdicts) {
    if (format == PageReportFormat::Jsonl) {
        writeJsonl(out, header, verdicts);
    } else {
        writeText(out, header, verdicts);
    }
}

} // namespace tarnwick::cli
