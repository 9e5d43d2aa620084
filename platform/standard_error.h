// The standard error message box's text rule.
#pragma once

#include <string>

namespace tarvolin {

// The text with a full stop added when its last character sorts after "."
// (a letter or a digit gets one; ".", "!" or ")" do not).
std::string WithFullStop(const std::string& text);

}  // namespace tarvolin
