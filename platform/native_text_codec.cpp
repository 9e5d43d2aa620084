// The native build's code pages: UTF-8 is the active one (as on Linux) and
// Windows-1252 the legacy one. Windows-1252 and ISO-8859-1 convert by table
// (with the system's mapping of the five bytes 1252 leaves free); the other
// code pages through the C library's iconv under their Windows names.
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/canonical_table.h"
#include "platform/text_codec.h"

namespace tarvolin {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The characters of bytes 0x80 to 0x9F in Windows-1252; the rest of the code
// page equals Unicode. The five bytes it leaves free stand for the matching
// control characters, as in the system's own table.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int ToTableByte(char16_t c, unsigned code_page) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  if (code_page == kLatin1CodePage) return c <= 0xFF ? c : -1;
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
  }
  return -1;
}

bool IsTableCodePage(unsigned code_page) {
  return code_page == kWestern1252CodePage || code_page == kLatin1CodePage;
}

// iconv's name of a code page, "CP1251"; empty for none it has.
std::string IconvName(unsigned code_page) {
  switch (code_page) {
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 1250:
    case 1251:
    case 1253:
    case 1254:
    case 1255:
    case 1256:
    case 1257:
    case 1258:
      return "CP" + std::to_string(code_page);
    default:
      return {};
  }
}

// One open conversion, closed at the end of its scope.
class Iconv {
 public:
  Iconv(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (ok()) iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  // Converts all of in into out; false when iconv stops on a sequence it
  // cannot convert (in and out then point past what was converted).
  bool Convert(char** in, size_t* in_left, char** out, size_t* out_left) {
    return iconv(handle_, in, in_left, out, out_left) != static_cast<size_t>(-1);
  }
  // Gives out what the conversion still holds back: a decoder that composes
  // (1258) keeps the last letter until it knows no mark follows.
  void Flush(char** out, size_t* out_left) { iconv(handle_, nullptr, nullptr, out, out_left); }

 private:
  iconv_t handle_;
};

}  // namespace

std::u16string CanonicalDecomposition(char16_t c) { return TableDecomposition(c); }

char16_t CanonicalComposition(char16_t base, char16_t mark) { return TableComposition(base, mark); }

unsigned ActiveCodePage() { return kUtf8CodePage; }
unsigned LegacyCodePage() { return kWestern1252CodePage; }

bool IsKnownCodePage(unsigned code_page) {
  return code_page == kUtf8CodePage || IsTableCodePage(code_page) || !IconvName(code_page).empty();
}

std::u16string DecodeText(std::string_view bytes, unsigned code_page) {
  if (code_page == kUtf8CodePage) return Utf8ToUtf16(bytes);
  std::u16string out;
  out.reserve(bytes.size());
  if (IsTableCodePage(code_page)) {
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      const bool high = code_page == kWestern1252CodePage && byte >= 0x80 && byte < 0xA0;
      out.push_back(high ? kHighControls[byte - 0x80] : byte);
    }
    return out;
  }
  Iconv iconv(std::string("UTF-16LE"), IconvName(code_page));
  if (!iconv.ok()) return std::u16string(bytes.size(), kReplacement);
  std::string input(bytes);
  char* in = input.data();
  size_t in_left = input.size();
  while (in_left > 0) {
    char16_t buffer[256];
    char* out_at = reinterpret_cast<char*>(buffer);
    size_t out_left = sizeof(buffer);
    const bool whole = iconv.Convert(&in, &in_left, &out_at, &out_left);
    out.append(buffer, (sizeof(buffer) - out_left) / sizeof(char16_t));
    if (!whole && errno != E2BIG) {
      // A byte the code page does not define, or a cut sequence at the end.
      out.push_back(kReplacement);
      ++in;
      --in_left;
    }
  }
  char16_t rest[8];
  char* out_at = reinterpret_cast<char*>(rest);
  size_t out_left = sizeof(rest);
  iconv.Flush(&out_at, &out_left);
  out.append(rest, (sizeof(rest) - out_left) / sizeof(char16_t));
  return out;
}

std::string EncodeText(std::u16string_view text, unsigned code_page, bool* lossless) {
  if (code_page == kUtf8CodePage) return Utf16ToUtf8(text, lossless);
  if (lossless) *lossless = true;
  std::string out;
  out.reserve(text.size());
  const std::string name = IconvName(code_page);
  Iconv iconv(name.empty() ? std::string("ASCII") : name, std::string("UTF-16LE"));
  for (size_t i = 0; i < text.size(); ++i) {
    // A surrogate pair is one character, and so at most one "?".
    const size_t units =
        IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
    int byte = -1;
    if (IsTableCodePage(code_page) && units == 1) byte = ToTableByte(text[i], code_page);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
    } else if (!IsTableCodePage(code_page) && iconv.ok() && !IsLowSurrogate(text[i]) &&
               (units == 2 || !IsHighSurrogate(text[i]))) {
      char16_t one[2] = {text[i], units == 2 ? text[i + 1] : u'\0'};
      char* in = reinterpret_cast<char*>(one);
      size_t in_left = units * sizeof(char16_t);
      char buffer[8];
      char* out_at = buffer;
      size_t out_left = sizeof(buffer);
      if (iconv.Convert(&in, &in_left, &out_at, &out_left)) {
        out.append(buffer, sizeof(buffer) - out_left);
      } else {
        out.push_back('?');
        if (lossless) *lossless = false;
      }
    } else {
      out.push_back('?');
      if (lossless) *lossless = false;
    }
    i += units - 1;
  }
  return out;
}

}  // namespace tarvolin
