#pragma once

#include <QString>
#include <string>

// The one place where GBK text of the core meets QString.
namespace tarnwick::shell {

QString fromGbk(const std::string& gbk);
std::string toGbk(const QString& text);

} // namespace tarnwick::shell
