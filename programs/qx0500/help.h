// The help key on the employee and hours-adjust screens: a framed list of the
// commands over the screen until any key, then the screen as it was.
#pragma once

namespace qx::qx0500 {

enum class HelpTopic { kMaintenance = 8, kAdjust = 9 };

void ShowHelp(HelpTopic topic);

}  // namespace qx::qx0500
