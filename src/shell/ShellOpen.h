#pragma once

#include <functional>
#include <string>

class QString;

namespace tarnwick::shell {

// Hands a web or mail address (GBK) to the desktop, which opens it with the user's program for
// it. The outcome is not examined: when nothing can open the address, nothing happens.
void openWithDesktop(const std::string& address);
// The same for an address as text; false when no program took it.
bool openAddressWithDesktop(const QString& address);

// How a control opens addresses; tests put a recorder in place of the desktop.
using UrlOpener = std::function<void(const std::string& address)>;

} // namespace tarnwick::shell
