#pragma once

#include <string>
#include <vector>

#include "harvest/ClassicEngines.h"

namespace tarnwick::harvest {

// Whether a result page's text shows a link to a further result page of the same keyword line,
// judged by one of the four classic engines' pagers as it comes out in the page text (one line
// holding the page numbers and the next-page link). Every line is examined.
bool classicHasNextPage(EngineId engine, const std::vector<std::string>& pageLines);

} // namespace tarnwick::harvest
