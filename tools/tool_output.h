// What the command-line tools share: JSON strings of the program's text,
// lines written to standard output as raw bytes, and the --tag-codepage
// switch's number.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text_codec.h"

namespace tarvolin::tools {

// The program's text as a JSON string of UTF-8.
inline std::string Json(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : TextToUtf8(text)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          out += escape;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// The bytes as they are: no console or text-mode conversion comes between.
inline void WriteLine(const std::string& line) {
  const std::string bytes = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

// A code page number as the switch gives it: digits only, and one the system
// converts; 0 for anything else.
inline unsigned ParseCodePage(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const auto code_page = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
  return IsKnownCodePage(code_page) ? code_page : 0;
}

}  // namespace tarvolin::tools
