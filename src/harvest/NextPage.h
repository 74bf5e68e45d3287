#pragma once

#include <optional>
#include <string_view>

#include "harvest/ClassicEngines.h"

namespace tarnwick::harvest {

// 下一页 (next page), GBK: the label of the engines' next-page links.
inline constexpr std::string_view kNextPageLabel = "\xCF\xC2\xD2\xBB\xD2\xB3";

// What shows a further result page of the same keyword line on a page of one of the four classic
// engines: their pagers as they come out in the page text (one line holding the page numbers and
// the next-page link), and Baidu's pager of today, whose page numbers stand alone and whose last
// item is a "下一页" link to a later pn. Every line is examined.
std::optional<NextPageSign> classicNextPageSign(EngineId engine, const ResultPage& page);

} // namespace tarnwick::harvest
