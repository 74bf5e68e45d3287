#pragma once

#include <string>

// The program's name and its maker's addresses (GBK). The about box, the main window's caption,
// the tray icon's hint, the home page command and the support mail command all take them from here.
namespace tarnwick::shell::program {

inline constexpr char kTitle[] = "\xA1\xBATarnwick\xA1\xBB V2.5"; // 『Tarnwick』 V2.5

// The maker's web site as the about box shows it, and the address it opens: they differ only in
// letter case.
inline constexpr char kMakerSiteCaption[] = "http://www.Tarnwick.example";
inline constexpr char kMakerSite[] = "http://www.tarnwick.example";
inline constexpr char kHomePage[] = "http://soft.tarnwick.example";
// The maker's second address, opened by the home page line of the about box.
inline constexpr char kSecondSite[] = "http://www.tarnwick.example/soft/";

inline constexpr char kSupportMail[] = "support@tarnwick.example";
inline constexpr char kSupportPhone[] = "010-55550123";
inline constexpr char kSupportQq[] = "80012345";
// QQ:80012345 电话:010-55550123 (instant-messenger number and telephone)
inline constexpr char kSupportContactLine[] = "QQ:80012345 \xB5\xE7\xBB\xB0:010-55550123";

// "mailto:" followed by the support address.
inline std::string supportMailTarget() {
    std::string target = "mailto:";
    target += kSupportMail;
    return target;
}

// 『Tarnwick』 V2.5  —主页: <home page> 电话: <telephone>
inline std::string mainWindowCaption() {
    // Appended piece by piece: GCC 12 warns wrongly (-Warray-bounds) of a chain of operator+ here.
    std::string caption = kTitle;
    caption.append("  \xA1\xAA\xD6\xF7\xD2\xB3: ").append(kHomePage);
    caption.append(" \xB5\xE7\xBB\xB0: ").append(kSupportPhone);
    return caption;
}

} // namespace tarnwick::shell::program
