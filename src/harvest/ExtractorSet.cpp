/*
 * Fills each ExtractorSet field, in declaration order, with the matching function from the extract
 * namespace.
 */
#include "harvest/ExtractorSet.h"

namespace tarnwick::harvest {

ExtractorSet standardExtractors() {
    return {&extract::extractEmails, &extract::extractFaxNumbers, &extract::extractMobileNumbers,
            &extract::extractQQNumbers, &extract::extractWebAddresses};
}

} // namespace tarnwick::harvest
