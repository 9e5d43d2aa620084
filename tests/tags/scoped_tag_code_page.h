// The tag code page chosen for a test's scope; the default (the legacy code
// page) comes back at its end.
#pragma once

#include "platform/text_codec.h"

namespace tarvolin::testing {

class ScopedTagCodePage {
 public:
  explicit ScopedTagCodePage(unsigned code_page) { SetTagCodePage(code_page); }
  ~ScopedTagCodePage() { SetTagCodePage(0); }
  ScopedTagCodePage(const ScopedTagCodePage&) = delete;
  ScopedTagCodePage& operator=(const ScopedTagCodePage&) = delete;
};

// Whether the program's text holds any character: the active code page is
// UTF-8 (natively, and under the program's manifest).
inline bool TextIsUtf8() { return ActiveCodePage() == kUtf8CodePage; }

}  // namespace tarvolin::testing
