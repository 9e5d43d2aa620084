// The standard error message box's text rule.
#pragma once

#include <string>

namespace tarvolin {

// The text with a full stop added when its last character sorts after "."
// (a letter or a digit gets one; ".", "!" or ")" do not).
std::string WithFullStop(const std::string& text);

// The text of the exception being handled (call it in a catch block); one
// that carries none is an "Unknown error", as the window layer calls it.
std::string HandledErrorText();

}  // namespace tarvolin
