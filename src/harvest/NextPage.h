#pragma once

#include <string>
#include <vector>

#include "harvest/Engines.h"

namespace tarnwick::harvest {

// Whether a result page's text shows a link to a further result page of the same keyword line,
// judged by the engine's pager as it comes out in the page text (one line holding the page
// numbers and the next-page link). Every line is examined. No engine: never.
bool hasNextPage(const Engine* engine, const std::vector<std::string>& pageLines);

} // namespace tarnwick::harvest
