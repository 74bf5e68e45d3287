/*
 * Parses the text of an engines.json file into EngineDefinition values and stops at the first
 * fault, with an EngineFileError naming the field path, such as "engines[2].next_page.texts[0]".
 * parseEngineFile parses the JSON and reads each engine object with readEngine through a Fields
 * reader. readEngine reads the name and title, then calls readQuery, readNextPage, readBlock and
 * readResults in turn, and each of these refuses keys it does not know. Texts matched against
 * pages are converted from UTF-8 to GBK, while addresses and names stay as written. Once every
 * engine has been read, checkDistinct refuses repeated names and base URLs.
 */
#include "harvest/EngineFile.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <nlohmann/json.hpp>

#include "harvest/EngineFieldRules.h"
#include "text/Gbk.h"

namespace tarnwick::harvest {

namespace {

using Json = nlohmann::json;

// page_step is capped at kMaxPageValue / kMaxPages = 1,000,000, so the largest page value,
// firstPage + 999 * pageStep, stays under 2 * 10^9.
constexpr long long kMaxPages = 1000;
constexpr long long kMaxPageValue = 1000000000;
constexpr std::size_t kMaxSelectorLength = 500;

bool isLowerAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isAlnum(char c) {
    return isLowerAlnum(c) || (c >= 'A' && c <= 'Z');
}

// Printable ASCII without spaces: what may stand in a query address unescaped.
bool isAddressText(std::string_view text) {
    // Each byte must lie between 0x21 and 0x7E; a byte from 0x80 up fails one of the two tests
    // whether char is signed or not. An empty text passes, which an absent page_tail relies on.
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

// "&name=" or "?name=".
bool isPageKey(std::string_view key) {
    // At least three characters, so the name between the lead character and '=' is never empty:
    // "&p=" passes and "&=" does not.
    if (key.size() < 3 || (key.front() != '&' && key.front() != '?') || key.back() != '=') {
        return false;
    }
    // The name is what lies between the first and last characters: "&first=" gives "first".
    const std::string_view name = key.substr(1, key.size() - 2);
    return std::all_of(name.begin(), name.end(), [](char c) { return isAlnum(c) || c == '_' || c == '-' || c == '.'; });
}

// "host/path".
bool isAddressMarker(std::string_view marker) {
    const auto slash = marker.find('/');
    return slash != std::string_view::npos && isHostName(marker.substr(0, slash)) && isAddressText(marker);
}

// One JSON object of the file, read field by field; every fault names the field.
class Fields {
public:
    // Fields keeps a reference to the JSON value, so it must not outlive the parsed document;
    // every reader here builds one from a value of that document.
    Fields(const Json& object, std::string path) : m_object(object), m_path(std::move(path)) {
        if (!m_object.is_object()) {
            throw EngineFileError(m_path, std::string("expected an object, found ") + m_object.type_name());
        }
    }

    std::string field(std::string_view key) const {
        // The top-level reader has an empty path, so its keys stand alone ("engines"), while
        // nested keys read like "engines[0].base_url".
        return m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
    }

    // This throws on the first key not in the list, so a misspelled optional field is refused
    // rather than silently ignored.
    void allowOnly(std::initializer_list<std::string_view> keys) const {
        for (const auto& item : m_object.items()) {
            if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
                throw EngineFileError(field(item.key()), "unknown field");
            }
        }
    }

    // Returns a pointer into the object, or null when the key is absent. A key present with a JSON
    // null value is returned and then fails the type test of its reader.
    const Json* find(std::string_view key) const {
        const auto found = m_object.find(std::string(key));
        return found == m_object.end() ? nullptr : &*found;
    }

    const Json& required(std::string_view key) const {
        const Json* value = find(key);
        if (value == nullptr) {
            throw EngineFileError(field(key), "missing");
        }
        return *value;
    }

    std::string string(std::string_view key, const Json& value) const {
        if (!value.is_string()) {
            throw EngineFileError(field(key), std::string("expected a string, found ") + value.type_name());
        }
        return value.get<std::string>();
    }

    std::string requiredString(std::string_view key) const { return string(key, required(key)); }

    std::optional<std::string> optionalString(std::string_view key) const {
        const Json* value = find(key);
        return value == nullptr ? std::nullopt : std::optional<std::string>(string(key, *value));
    }

    long long integer(std::string_view key, const Json& value, long long lowest, long long highest) const {
        // A float such as 2.0 is refused. Example: max_pages 0 gives "engines[0].max_pages:
        // expected a whole number from 1 to 1000".
        if (!value.is_number_integer() || value.get<long long>() < lowest || value.get<long long>() > highest) {
            throw EngineFileError(field(key), "expected a whole number from " + std::to_string(lowest) + " to " +
                                                  std::to_string(highest));
        }
        return value.get<long long>();
    }

    std::optional<long long> optionalInteger(std::string_view key, long long lowest, long long highest) const {
        const Json* value = find(key);
        return value == nullptr ? std::nullopt : std::optional<long long>(integer(key, *value, lowest, highest));
    }

    std::optional<bool> optionalBoolean(std::string_view key) const {
        const Json* value = find(key);
        if (value == nullptr) {
            return std::nullopt;
        }
        if (!value->is_boolean()) {
            throw EngineFileError(field(key), std::string("expected true or false, found ") + value->type_name());
        }
        return value->get<bool>();
    }

    // A list of non-empty strings (UTF-8 as written).
    std::vector<std::string> strings(std::string_view key) const {
        // An absent key gives an empty list, so each caller decides whether an empty list is
        // allowed; readNextPage checks this on its own.
        const Json* value = find(key);
        if (value == nullptr) {
            return {};
        }
        if (!value->is_array()) {
            throw EngineFileError(field(key), std::string("expected a list of strings, found ") + value->type_name());
        }
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json& item = (*value)[i];
            const std::string itemField = field(key) + "[" + std::to_string(i) + "]";
            // The fault names the item's index, as in "engines[0].block.texts[1]".
            if (!item.is_string() || item.get<std::string>().empty()) {
                throw EngineFileError(itemField, "expected a non-empty string");
            }
            texts.push_back(item.get<std::string>());
        }
        return texts;
    }

private:
    const Json& m_object;
    std::string m_path;
};

// Converts each text with gbk::fromUtf8 and keeps the order and count.
std::vector<std::string> toGbk(const std::vector<std::string>& utf8Texts) {
    std::vector<std::string> texts;
    texts.reserve(utf8Texts.size());
    for (const std::string& text : utf8Texts) {
        texts.push_back(gbk::fromUtf8(text));
    }
    return texts;
}

// Reads the fields that build the query address. keyword_charset defaults to "utf-8", page_tail to
// "", first_page to 1 and page_step to 1, but max_pages has no default. Example: first_page 1 with
// page_step 10 gives page values 1, 11, 21 and so on.
void readQuery(const Fields& fields, EngineDefinition& engine) {
    engine.baseUrl = fields.requiredString("base_url");
    if (!isBaseUrl(engine.baseUrl)) {
        throw EngineFileError(
            fields.field("base_url"),
            "expected a scheme and host such as \"https://www.example.com\" (a port from 1 to 65535 may follow), "
            "without a trailing slash");
    }
    engine.keywordHead = fields.requiredString("keyword_head");
    // The head must begin with '/' because it follows the base URL directly, and isBaseUrl allows
    // nothing after the host or port.
    if (engine.keywordHead.empty() || engine.keywordHead.front() != '/' || !isAddressText(engine.keywordHead)) {
        throw EngineFileError(fields.field("keyword_head"),
                              "expected a path and query start such as \"/search?q=\" (ASCII, no spaces)");
    }
    const std::string charset = fields.optionalString("keyword_charset").value_or("utf-8");
    if (charset != "utf-8" && charset != "gbk") {
        throw EngineFileError(fields.field("keyword_charset"), "expected \"utf-8\" or \"gbk\"");
    }
    // Only these two spellings are accepted; "UTF-8" in capitals is refused above.
    engine.utf8Keywords = charset == "utf-8";
    engine.pageKey = fields.requiredString("page_key");
    if (!isPageKey(engine.pageKey)) {
        throw EngineFileError(fields.field("page_key"), "expected \"&name=\" such as \"&page=\"");
    }
    engine.pageTail = fields.optionalString("page_tail").value_or("");
    if (!isAddressText(engine.pageTail)) {
        throw EngineFileError(fields.field("page_tail"), "expected ASCII without spaces");
    }
    // first_page may be 0, but page_step must be at least 1.
    engine.firstPage = fields.optionalInteger("first_page", 0, kMaxPageValue).value_or(1);
    engine.pageStep = fields.optionalInteger("page_step", 1, kMaxPageValue / kMaxPages).value_or(1);
    // required() throws "missing" before the range test runs when max_pages is absent.
    engine.maxPages = fields.integer("max_pages", fields.required("max_pages"), 1, kMaxPages);
}

// next_page is required and must give at least one sign: "links": false with no texts is refused.
void readNextPage(const Fields& engineFields, EngineDefinition& engine) {
    const Fields fields(engineFields.required("next_page"), engineFields.field("next_page"));
    fields.allowOnly({"texts", "links"});
    engine.nextPageTexts = toGbk(fields.strings("texts"));
    engine.nextPageLinks = fields.optionalBoolean("links").value_or(false);
    if (engine.nextPageTexts.empty() && !engine.nextPageLinks) {
        throw EngineFileError(engineFields.field("next_page"), "needs \"texts\", \"links\": true, or both");
    }
}

std::vector<std::string> readAddressMarkers(const Fields& fields, std::string_view key) {
    // Each marker must be "host/path". A fault names the item's index under the same key.
    std::vector<std::string> markers = fields.strings(key);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (!isAddressMarker(markers[i])) {
            throw EngineFileError(fields.field(key) + "[" + std::to_string(i) + "]",
                                  "expected \"host/path\" such as \"www.example.com/captcha\"");
        }
    }
    return markers;
}

// An absent block object leaves engine.block as it was default-constructed. An empty object is
// accepted and gives three empty lists.
void readBlock(const Fields& engineFields, EngineDefinition& engine) {
    const Json* block = engineFields.find("block");
    if (block == nullptr) {
        return;
    }
    const Fields fields(*block, engineFields.field("block"));
    fields.allowOnly({"addresses", "headings", "texts"});
    // Addresses stay ASCII as written, while headings and texts are converted to GBK to be
    // compared with page lines.
    engine.block.addresses = readAddressMarkers(fields, "addresses");
    engine.block.headings = toGbk(fields.strings("headings"));
    engine.block.texts = toGbk(fields.strings("texts"));
}

// A CSS selector as the browser takes it: printable, no braces (a selector, not a style sheet).
bool isSelector(std::string_view selector) {
    return !selector.empty() && selector.size() <= kMaxSelectorLength &&
           std::all_of(selector.begin(), selector.end(), [](char c) {
               // Bytes below 0x20 and DEL are refused. Because of the unsigned cast, bytes from
               // 0x80 up pass, so non-ASCII selectors reach gbk::fromUtf8.
               return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && c != '{' && c != '}';
           });
}

bool isAttributeName(std::string_view name) {
    // The first character must be a letter, digit or underscore, and later ones may also be '-' or
    // ':', as in "data-url" or "xlink:href".
    return !name.empty() && name.size() <= kMaxSelectorLength && (isAlnum(name.front()) || name.front() == '_') &&
           std::all_of(name.begin(), name.end(), [](char c) { return isAlnum(c) || c == '-' || c == '_' || c == ':'; });
}

std::string readSelector(const Fields& fields, std::string_view key, const Json& value) {
    const std::string selector = fields.string(key, value);
    if (!isSelector(selector)) {
        throw EngineFileError(fields.field(key), "expected a CSS selector such as \"h3 a\" (at most " +
                                                     std::to_string(kMaxSelectorLength) + " characters)");
    }
    // The selector is returned in GBK, whereas attribute and parameter names are kept as written.
    return gbk::fromUtf8(selector);
}

AddressAttribute readAddressAttribute(const Json& object, const std::string& path) {
    const Fields fields(object, path);
    fields.allowOnly({"attribute", "of"});
    AddressAttribute attribute;
    attribute.attribute = fields.requiredString("attribute");
    if (!isAttributeName(attribute.attribute)) {
        throw EngineFileError(fields.field("attribute"), "expected an attribute name such as \"data-url\"");
    }
    // "of" defaults to "link". "link" and "block" are read as keywords, and any other text is read
    // as a selector for an element inside the block.
    const std::string of = fields.optionalString("of").value_or("link");
    if (of == "link") {
        attribute.on = AddressAttribute::On::Link;
    } else if (of == "block") {
        attribute.on = AddressAttribute::On::Block;
    } else {
        attribute.on = AddressAttribute::On::Inside;
        // required() is called on a key that is known to be present, only to pass its JSON value
        // to readSelector.
        attribute.inside = readSelector(fields, "of", fields.required("of"));
    }
    return attribute;
}

AddressParameter readAddressParameter(const Json& object, const std::string& path) {
    const Fields fields(object, path);
    fields.allowOnly({"name", "decoding"});
    AddressParameter parameter;
    parameter.name = fields.requiredString("name");
    // The name is checked by wrapping it as a page key: "q" becomes "&q=", so the same characters
    // apply and an empty name fails the length test.
    if (!isPageKey("&" + parameter.name + "=")) {
        throw EngineFileError(fields.field("name"), "expected a parameter name such as \"q\"");
    }
    const std::string decoding = fields.optionalString("decoding").value_or("plain");
    if (decoding == "plain") {
        parameter.decoding = AddressParameter::Decoding::Plain;
    } else if (decoding == "a1-base64url") {
        parameter.decoding = AddressParameter::Decoding::A1Base64Url;
    } else {
        // Only the two names are accepted; decoding defaults to "plain" when it is absent.
        throw EngineFileError(fields.field("decoding"), "expected \"plain\" or \"a1-base64url\"");
    }
    return parameter;
}

void readResults(const Fields& engineFields, EngineDefinition& engine) {
    const Json* results = engineFields.find("results");
    // An absent results object leaves the optional empty, and DataEngine then returns no result
    // rules.
    if (results == nullptr) {
        return;
    }
    const Fields fields(*results, engineFields.field("results"));
    fields.allowOnly({"links", "block", "attributes", "parameter", "redirects", "domains"});
    ResultRules rules;
    // links is the only required key of results; every other key falls back to an empty value.
    rules.links = readSelector(fields, "links", fields.required("links"));
    if (const Json* block = fields.find("block")) {
        rules.block = readSelector(fields, "block", *block);
    }
    if (const Json* attributes = fields.find("attributes")) {
        // Each attribute is read with its index in the field path, as in
        // "results.attributes[1].of".
        if (!attributes->is_array()) {
            throw EngineFileError(fields.field("attributes"),
                                  std::string("expected a list of attributes, found ") + attributes->type_name());
        }
        for (std::size_t i = 0; i < attributes->size(); ++i) {
            rules.attributes.push_back(
                readAddressAttribute((*attributes)[i], fields.field("attributes") + "[" + std::to_string(i) + "]"));
        }
    }
    if (const Json* parameter = fields.find("parameter")) {
        rules.parameter = readAddressParameter(*parameter, fields.field("parameter"));
    }
    rules.redirects = readAddressMarkers(fields, "redirects");
    rules.domains = fields.strings("domains");
    for (std::size_t i = 0; i < rules.domains.size(); ++i) {
        // A domain needs at least one dot, so "example.com" passes and "localhost" is refused.
        if (!isHostName(rules.domains[i]) || rules.domains[i].find('.') == std::string::npos) {
            throw EngineFileError(fields.field("domains") + "[" + std::to_string(i) + "]",
                                  "expected a domain such as \"example.com\"");
        }
    }
    // An attribute read from the block or from inside it needs the block selector, so it is
    // refused when "block" is missing; link attributes alone need none.
    const bool blockUsed = std::any_of(rules.attributes.begin(), rules.attributes.end(), [](const auto& attribute) {
        return attribute.on != AddressAttribute::On::Link;
    });
    if (blockUsed && rules.block.empty()) {
        throw EngineFileError(fields.field("block"), "missing: an attribute of the block or inside it needs one");
    }
    engine.results = std::move(rules);
}

EngineDefinition readEngine(const Json& object, const std::string& path) {
    const Fields fields(object, path);
    fields.allowOnly({"name", "title", "base_url", "keyword_head", "keyword_charset", "page_key", "page_tail",
                      "first_page", "page_step", "max_pages", "next_page", "block", "results"});
    EngineDefinition engine;
    engine.name = fields.requiredString("name");
    // A name is 1 to 32 characters of a-z and 0-9, so "Baidu" and "bing-cn" are both refused.
    if (engine.name.empty() || engine.name.size() > 32 ||
        !std::all_of(engine.name.begin(), engine.name.end(), isLowerAlnum)) {
        throw EngineFileError(fields.field("name"), "expected 1 to 32 lower-case letters and digits");
    }
    if (isReservedEngineName(engine.name)) {
        throw EngineFileError(fields.field("name"),
                              "\"" + engine.name + "\" names every engine on the command line (--engine all)");
    }
    // title defaults to the name. It is checked for control characters while still UTF-8 and then
    // stored in GBK.
    const std::string title = fields.optionalString("title").value_or(engine.name);
    if (!isFreeOfControlCharacters(title)) {
        throw EngineFileError(fields.field("title"), "expected text without control characters");
    }
    engine.title = gbk::fromUtf8(title);
    // The readers run in this order, so when a definition has several faults, the one reported is
    // the first in this order.
    readQuery(fields, engine);
    readNextPage(fields, engine);
    readBlock(fields, engine);
    readResults(fields, engine);
    return engine;
}

// A name or base URL given twice in one file.
void checkDistinct(const std::vector<EngineDefinition>& engines) {
    // Each pair is compared once, with j before i. The fault is reported on the later engine and
    // names the earlier one: two engines named "x" at positions 0 and 2 give "engines[2].name: "x"
    // is also the name of engines[0]".
    for (std::size_t i = 0; i < engines.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const std::string field = "engines[" + std::to_string(i) + "]";
            if (engines[i].name == engines[j].name) {
                throw EngineFileError(field + ".name", "\"" + engines[i].name + "\" is also the name of engines[" +
                                                           std::to_string(j) + "]");
            }
            if (engines[i].baseUrl == engines[j].baseUrl) {
                throw EngineFileError(field + ".base_url", "\"" + engines[i].baseUrl +
                                                               "\" is also the base URL of engines[" +
                                                               std::to_string(j) + "]");
            }
        }
    }
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionTag(const std::string& message) {
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) {
            return message.substr(end + 2);
        }
    }
    return message;
}

} // namespace

EngineFileError::EngineFileError(const std::string& field, const std::string& reason)
    : std::runtime_error(field.empty() ? reason : field + ": " + reason), m_field(field), m_reason(reason) {}

std::vector<EngineDefinition> parseEngineFile(std::string_view json) {
    Json document;
    try {
        // Only syntax faults are caught here; type and range faults come later from the Fields
        // readers.
        document = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& error) {
        throw EngineFileError("", "not valid JSON: " + withoutExceptionTag(error.what()));
    }
    // The top level must be an object whose only key is "engines".
    const Fields top(document, "");
    top.allowOnly({"engines"});
    const Json& list = top.required("engines");
    if (!list.is_array()) {
        throw EngineFileError("engines", std::string("expected a list of engines, found ") + list.type_name());
    }
    std::vector<EngineDefinition> engines;
    // Engines are read in file order, and the first fault stops the whole file, so no engine of a
    // faulty file is returned.
    for (std::size_t i = 0; i < list.size(); ++i) {
        engines.push_back(readEngine(list[i], "engines[" + std::to_string(i) + "]"));
    }
    // Distinctness is checked only after every engine has been read, so a field fault anywhere in
    // the file is reported ahead of a duplicate.
    checkDistinct(engines);
    return engines;
}

} // namespace tarnwick::harvest
