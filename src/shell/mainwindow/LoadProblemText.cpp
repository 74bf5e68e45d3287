#include "shell/mainwindow/LoadProblemText.h"

#include <array>

namespace tarnwick::shell {

namespace {

struct Reason {
    const char* code; // a Chromium network error; one ending in '_' covers every code it begins
    const char* words;
};

constexpr std::array kReasons{
    Reason{"net::ERR_NAME_NOT_RESOLVED", "找不到服务器（网址无法解析）"},
    Reason{"net::ERR_NAME_RESOLUTION_FAILED", "找不到服务器（网址无法解析）"},
    Reason{"net::ERR_INTERNET_DISCONNECTED", "网络连接已断开"},
    Reason{"net::ERR_NETWORK_CHANGED", "网络连接发生了变化"},
    Reason{"net::ERR_CONNECTION_REFUSED", "服务器拒绝了连接"},
    Reason{"net::ERR_CONNECTION_RESET", "连接被服务器重置"},
    Reason{"net::ERR_CONNECTION_CLOSED", "连接被服务器关闭"},
    Reason{"net::ERR_CONNECTION_TIMED_OUT", "连接服务器超时"},
    Reason{"net::ERR_TIMED_OUT", "等待服务器超时"},
    Reason{"net::ERR_EMPTY_RESPONSE", "服务器没有返回任何内容"},
    Reason{"net::ERR_ADDRESS_UNREACHABLE", "无法到达服务器地址"},
    Reason{"net::ERR_PROXY_", "无法通过代理服务器连接"},
    Reason{"net::ERR_TOO_MANY_REDIRECTS", "网页重定向次数过多"},
    Reason{"net::ERR_CERT_", "网站的安全证书有问题"},
    Reason{"net::ERR_SSL_", "无法建立安全连接"},
    Reason{"net::ERR_BLOCKED_", "请求被拦截"},
    Reason{"net::ERR_HTTP2_", "服务器的应答有误"},
    Reason{"net::ERR_INVALID_RESPONSE", "服务器的应答有误"},
    Reason{"no answer", "浏览器没有应答"},
    Reason{"the browser gave no answer in time", "浏览器没有及时应答"},
    Reason{"not an address the browser can load", "网址无效，浏览器无法打开"},
};

bool matches(const QString& problem, const Reason& reason) {
    const QString code = QString::fromLatin1(reason.code);
    return code.endsWith(QLatin1Char('_')) || !code.startsWith(QStringLiteral("net::")) ? problem.startsWith(code)
                                                                                        : problem == code;
}

} // namespace

QString loadProblemText(const QString& browserProblem) {
    for (const Reason& reason : kReasons) {
        if (matches(browserProblem, reason)) {
            return QStringLiteral("%1（%2）").arg(QString::fromUtf8(reason.words), browserProblem);
        }
    }
    return QStringLiteral("网页无法打开（%1）").arg(browserProblem);
}

} // namespace tarnwick::shell
