#include "harvest/RunSettings.h"

#include <algorithm>

namespace tarnwick::harvest {

void HeldRunSettings::setPacingSeconds(int seconds) {
    m_pacingSeconds = std::clamp(seconds, kMinPacingSeconds, kMaxPacingSeconds);
}

std::vector<extract::ContactKind> HeldRunSettings::contactKinds() const {
    return m_contactKinds.empty() ? RunSettings::contactKinds() : m_contactKinds;
}

} // namespace tarnwick::harvest
