#pragma once

#include <string>
#include <vector>

namespace tarnwick::harvest {

// The embedded browser as the harvest run sees it. Texts are GBK; what the browser holds in
// Unicode is converted with "?" for characters GBK lacks. Document-complete events reach the
// run through HarvestRun::documentComplete(), not through this interface.
class Browser {
public:
    virtual ~Browser() = default;

    // Starts loading url (ASCII) and returns at once. May throw; the run ignores its errors.
    virtual void navigate(const std::string& url) = 0;

    // Whether the browser holds a document (false until a first navigation produced one).
    virtual bool hasDocument() = 0;

    // The rendered text of the page's body element. A page without a body gives the empty text.
    // Throws tarnwick::Error when the text cannot be read.
    virtual std::string bodyText() = 0;

    // The address of the loaded page; empty when nothing is loaded.
    virtual std::string pageAddress() = 0;

    // The absolute target addresses of the document's link elements, in document order.
    virtual std::vector<std::string> links() = 0;
};

} // namespace tarnwick::harvest
