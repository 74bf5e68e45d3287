#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/Extractors.h"

namespace tarnwick::harvest {

// The extractor of each contact kind as the page handler calls it. The program uses the real
// ones (standardExtractors); tests may substitute their own.
struct ExtractorSet {
    using LineExtractor = std::function<void(const std::vector<std::string>& pageLines, const extract::ResultFn&)>;
    using LinkExtractor = std::function<void(std::string_view pageAddress, const std::vector<std::string>& links,
                                             const extract::ResultFn&)>;

    LineExtractor emails;
    LineExtractor faxNumbers;
    LineExtractor mobileNumbers;
    LineExtractor qqNumbers;
    LinkExtractor webAddresses;
};

// extractEmails, extractFaxNumbers, extractMobileNumbers, extractQQNumbers, extractWebAddresses.
ExtractorSet standardExtractors();

} // namespace tarnwick::harvest
