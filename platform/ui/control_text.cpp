/*
 * Converts program text to UTF-16 and copies what fits beside the terminator: with capacity 4,
 * three units whose last is a high surrogate shrink to two, and capacity 0 writes nothing.
 */
#include "platform/ui/control_text.h"

#include <algorithm>
#include <cstring>

#include "platform/text_codec.h"

namespace tarvolin::ui {

void CopyToBuffer(const std::string& text, wchar_t* buffer, size_t capacity) {
  if (capacity == 0) return;
  const std::u16string wide = TextToUtf16(text);
  size_t length = std::min(wide.size(), capacity - 1);
  // Not between the halves of a surrogate pair.
  if (length < wide.size() && length > 0 && wide[length - 1] >= 0xD800 &&
      wide[length - 1] <= 0xDBFF)
    --length;
  std::memcpy(buffer, wide.data(), length * sizeof(char16_t));
  buffer[length] = L'\0';
}

}  // namespace tarvolin::ui
