#pragma once

#include <string_view>

// The run's own texts, GBK bytes (the Chinese text in the comment beside each).
namespace tarnwick::harvest::texts {

// 您还没有连接到网上！
inline constexpr std::string_view kNotOnline =
    "\xC4\xFA\xBB\xB9\xC3\xBB\xD3\xD0\xC1\xAC\xBD\xD3\xB5\xBD\xCD\xF8\xC9\xCF\xA3\xA1";
// 请先输入搜索关键字列表
inline constexpr std::string_view kKeywordListEmpty =
    "\xC7\xEB\xCF\xC8\xCA\xE4\xC8\xEB\xCB\xD1\xCB\xF7\xB9\xD8\xBC\xFC\xD7\xD6\xC1\xD0\xB1\xED";
// 搜索起始行数超过关键字列表行数！
inline constexpr std::string_view kStartRowPastEnd = "\xCB\xD1\xCB\xF7\xC6\xF0\xCA\xBC\xD0\xD0\xCA\xFD\xB3\xAC\xB9\xFD"
                                                     "\xB9\xD8\xBC\xFC\xD7\xD6\xC1\xD0\xB1\xED\xD0\xD0\xCA\xFD\xA3\xA1";
// 清空IE数据...
inline constexpr std::string_view kCleaning = "\xC7\xE5\xBF\xD5"
                                              "IE"
                                              "\xCA\xFD\xBE\xDD...";
// 正在搜索...
inline constexpr std::string_view kSearching = "\xD5\xFD\xD4\xDA\xCB\xD1\xCB\xF7...";
// 终止搜索...
inline constexpr std::string_view kStopping = "\xD6\xD5\xD6\xB9\xCB\xD1\xCB\xF7...";
// 搜索已经结束！
inline constexpr std::string_view kFinished = "\xCB\xD1\xCB\xF7\xD2\xD1\xBE\xAD\xBD\xE1\xCA\xF8\xA3\xA1";
// 已经保存当前网络搜索进程！
inline constexpr std::string_view kProgressSaved =
    "\xD2\xD1\xBE\xAD\xB1\xA3\xB4\xE6\xB5\xB1\xC7\xB0\xCD\xF8\xC2\xE7\xCB\xD1\xCB\xF7\xBD\xF8\xB3\xCC\xA3\xA1";

// 搜索引擎要求验证，请在右侧浏览器中完成验证
inline constexpr std::string_view kBlocked =
    "\xCB\xD1\xCB\xF7\xD2\xFD\xC7\xE6\xD2\xAA\xC7\xF3\xD1\xE9\xD6\xA4\xA3\xAC\xC7\xEB\xD4\xDA"
    "\xD3\xD2\xB2\xE0\xE4\xAF\xC0\xC0\xC6\xF7\xD6\xD0\xCD\xEA\xB3\xC9\xD1\xE9\xD6\xA4";

// The local address that means "not connected".
inline constexpr std::string_view kLoopbackAddress = "127.0.0.1";

} // namespace tarnwick::harvest::texts
