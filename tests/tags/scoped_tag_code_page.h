// The tag code page, or the code page of ID3v2 Latin-1 texts, chosen for a
// test's scope; the default (the legacy code page, ISO-8859-1) comes back at
// its end.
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

class ScopedId3v2Latin1CodePage {
 public:
  explicit ScopedId3v2Latin1CodePage(unsigned code_page) { SetId3v2Latin1CodePage(code_page); }
  ~ScopedId3v2Latin1CodePage() { SetId3v2Latin1CodePage(0); }
  ScopedId3v2Latin1CodePage(const ScopedId3v2Latin1CodePage&) = delete;
  ScopedId3v2Latin1CodePage& operator=(const ScopedId3v2Latin1CodePage&) = delete;
};

// Whether the program's text holds any character: the active code page is
// UTF-8 (natively, and under the program's manifest).
inline bool TextIsUtf8() { return ActiveCodePage() == kUtf8CodePage; }

}  // namespace tarvolin::testing
