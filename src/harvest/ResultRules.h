#pragma once

#include <optional>
#include <string>
#include <vector>

// Which links of an engine's result page stand for results, and where each names the address of the
// site it stands for. Engines send result clicks through redirects of their own, so the link
// itself names the engine; the site's address is kept elsewhere: an attribute of the link, of
// its result block or of an element inside that block, or a parameter of the link.
namespace tarnwick::harvest {

// An attribute that holds a result's own address.
struct AddressAttribute {
    enum class On {
        Link,   // the result link itself
        Block,  // the result block around it
        Inside, // the first element inside the block that the selector inside names
    };
    On on = On::Link;
    std::string inside;    // CSS selector (On::Inside)
    std::string attribute; // "mu", "data-url"
};

// A parameter of an engine link that carries a result's own address.
struct AddressParameter {
    enum class Decoding {
        Plain,       // percent-decoded ("/url?q=ADDRESS")
        A1Base64Url, // "a1" followed by the address in base64url, padding left out
    };
    std::string name;
    Decoding decoding = Decoding::Plain;
};

struct ResultRules {
    // CSS selector of the result links (the titles), in page order.
    std::string links;
    // CSS selector of the result block around a link (its nearest ancestor that matches); empty:
    // none.
    std::string block;
    // Where a result's own address may be, tried in this order.
    std::vector<AddressAttribute> attributes;
    // The link's parameter that carries the address, when the link is one of the engine's own.
    std::optional<AddressParameter> parameter;
    // The engine's redirect links ("host/path", as block addresses): asked where they lead when
    // nothing else on the page names a result's address.
    std::vector<std::string> redirects;
    // The engine's own domains besides its base URL's: an address there is never a result.
    std::vector<std::string> domains;
};

} // namespace tarnwick::harvest
