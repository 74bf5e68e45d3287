#pragma once

#include <QString>

namespace tarnwick::shell {

// Why a page did not load, for the window: the reason in Chinese words, then the browser's own
// words in brackets ("无法连接到服务器（net::ERR_CONNECTION_REFUSED）").
QString loadProblemText(const QString& browserProblem);

} // namespace tarnwick::shell
