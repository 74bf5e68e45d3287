#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "harvest/DataEngine.h"

// The engines.json file: search engines described as data.
//
// {"engines": [{"name": "bing", "title": "Bing China", "base_url": "https://cn.bing.com",
//               "keyword_head": "/search?q=", "page_key": "&first=", "first_page": 1,
//               "page_step": 10, "max_pages": 10, "next_page": {"links": true},
//               "block": {"addresses": ["bing.com/turing/captcha"], "headings": [], "texts": []}}]}
//
// Required: name, base_url, keyword_head, page_key, max_pages, next_page (texts, links or both).
// Optional: title (the name), keyword_charset ("utf-8", the default, or "gbk"), first_page (1),
// page_step (1), page_tail (""), block (no markers), results (none: every link of a page that is not
// the engine's own is a result):
//   "results": {"links": "h3 a", "block": "div.result",
//               "attributes": [{"attribute": "data-url", "of": "div.r-sech"}],
//               "parameter": {"name": "u", "decoding": "a1-base64url"},
//               "redirects": ["www.example.com/link"], "domains": ["examplecdn.com"]}
// where "of" is "link" (the default), "block" or a CSS selector inside the block, and decoding is
// "plain" (the default) or "a1-base64url". Unknown fields are faults, so that a misspelt field is
// not silently ignored.
namespace tarnwick::harvest {

inline constexpr const char* kEngineFileName = "engines.json";

// A fault in an engines.json text: the field it was found in ("engines[1].max_pages"; empty for
// the file as a whole) and what is wrong with it. what() is "field: reason" (UTF-8).
class EngineFileError : public std::runtime_error {
public:
    EngineFileError(const std::string& field, const std::string& reason);
    const std::string& field() const { return m_field; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_field;
    std::string m_reason;
};

// The engines of an engines.json text (UTF-8), in file order. Throws EngineFileError.
std::vector<EngineDefinition> parseEngineFile(std::string_view json);

} // namespace tarnwick::harvest
