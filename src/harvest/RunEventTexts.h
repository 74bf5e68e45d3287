#pragma once

#include <string>
#include <string_view>

#include "harvest/RunObserver.h"

// The words of the run's events, as every front end shows them (GBK).
namespace tarnwick::harvest {

// The status text ("正在搜索..." and the like).
std::string_view statusText(RunStatus status);

// The text of a notice; detail as the notice says.
std::string noticeText(RunNotice notice, const std::string& detail);

} // namespace tarnwick::harvest
