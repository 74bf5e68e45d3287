#include "harvest/ExtractorSet.h"

namespace tarnwick::harvest {

ExtractorSet standardExtractors() {
    return {&extract::ExtractEmails, &extract::ExtractFaxNumbers, &extract::ExtractMobileNumbers,
            &extract::ExtractQQNumbers, &extract::ExtractWebAddresses};
}

} // namespace tarnwick::harvest
