#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The five extractors. Each scans one page and hands every accepted item, in the order found,
// to the given function: addResult (through the duplicate filter) for the line-based four,
// appendResult for web addresses.
namespace tarnwick::extract {

using ResultFn = std::function<void(std::string_view item)>;

// pageLines: the page line list (GBK lines, each at most 4096 bytes).
void extractEmails(const std::vector<std::string>& pageLines, const ResultFn& addResult);
void extractFaxNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult);
void extractMobileNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult);
void extractQQNumbers(const std::vector<std::string>& pageLines, const ResultFn& addResult);

// The host name of the QQ service's personal-space pages followed by "/", rewritten to the
// label "QQ" (compared ignoring case).
inline constexpr std::string_view kQQSpacePrefix = "user.qzone.qq.com/";

// pageAddress: the loaded page's address ("" when nothing is loaded: nothing happens).
// links: the document's absolute link addresses in document order; those beginning with "http://"
// or "https://" (lower case) that are not the engine's own are taken, each once per page.
// Returns the addresses taken, in the order found (each also handed to appendResult).
std::vector<std::string> extractWebAddresses(std::string_view pageAddress, const std::vector<std::string>& links,
                                             const ResultFn& appendResult);

// A key equal for two addresses exactly when they are equal ignoring letter case: ASCII
// lower-cased, other text case-folded through Unicode. Bytes that are no GBK text keep their
// own keys (marked by a byte UTF-8 never holds) rather than all meeting in U+FFFD.
std::string caselessAddressKey(std::string_view address);

// The engine domain of a result page's address: the registrable domain of its host from the
// Public Suffix List, or the host's last two labels when the list knows no suffix for it;
// empty when the address has no "/" behind its host.
std::string engineDomain(std::string_view pageAddress);

} // namespace tarnwick::extract
