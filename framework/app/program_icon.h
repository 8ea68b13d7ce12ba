// The program's icon, which the main window wears.
#pragma once

#include <string_view>

namespace vesk::app {

// The icon in the resource folder, drawn there by the data tools.
inline constexpr std::string_view kProgramIconFile = "common/window_icon.cvt";

// Gives the main window the icon of the data set. Without the file the window keeps none, as the
// windows of programs without one do; a damaged one is named in the log.
void SetProgramIcon();

}  // namespace vesk::app
