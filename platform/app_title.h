#pragma once

namespace tarvolin {

// The application's title: main window caption, message boxes, taskbar.
inline constexpr char AppTitle[] = "Tarvolin v.2.0 Freeware Edition";

}  // namespace tarvolin
