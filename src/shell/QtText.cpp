#include "shell/QtText.h"

#include "text/Gbk.h"

namespace tarnwick::shell {

QString fromGbk(const std::string& gbk) {
    const std::u16string utf16 = gbk::toUtf16(gbk);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string toGbk(const QString& text) {
    return gbk::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                              static_cast<std::size_t>(text.size())));
}

} // namespace tarnwick::shell
