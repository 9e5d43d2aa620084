#include "playlists/html_playlist.h"

#include <cstdint>

#include "platform/text_codec.h"

namespace tarvolin {

namespace {

// Appends one ASCII character, the four that would make markup as entities.
void AppendEscapedAscii(char16_t c, std::string& out) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += static_cast<char>(c);
  }
}

// Text beyond ASCII, character by character through UTF-16: a code page's
// trail bytes may lie in ASCII's range, so the bytes alone do not tell.
void AppendEscapedWide(std::string_view text, std::string& out) {
  const std::u16string wide = TextToUtf16(text);
  for (size_t i = 0; i < wide.size(); ++i) {
    uint32_t code = wide[i];
    if (code < 0x80) {
      AppendEscapedAscii(wide[i], out);
      continue;
    }
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    out += "&#";
    out += std::to_string(code);
    out += ';';
  }
}

}  // namespace

void AppendHtmlEscaped(std::string_view text, std::string& out) {
  if (!IsAscii(text)) {
    AppendEscapedWide(text, out);
    return;
  }
  for (const char c : text) AppendEscapedAscii(static_cast<char16_t>(c), out);
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendHtmlEscaped(text, out);
  return out;
}

std::string HtmlPageDate(std::string_view long_date, int hour, int minute) {
  std::string out(long_date);
  out += "  ";
  out += std::to_string(hour);
  out += ':';
  out += static_cast<char>('0' + minute / 10);
  out += static_cast<char>('0' + minute % 10);
  return out;
}

void AppendUnquotedAddress(std::string_view address, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Beyond ASCII an address is sent as its UTF-8 bytes, percent-encoded.
  const std::string utf8 = IsAscii(address) ? std::string() : TextToUtf8(address);
  if (!utf8.empty()) address = utf8;
  for (char c : address) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += '%';
      out += kHex[static_cast<unsigned char>(c) >> 4];
      out += kHex[static_cast<unsigned char>(c) & 15];
      continue;
    }
    switch (c) {
      // What would end the value or start another attribute: percent-encoded,
      // as a browser sends these in a link anyway.
      case ' ':
      case '\t':
      case '\n':
      case '\f':
      case '\r':
      case '"':
      case '\'':
      case '`':
      case '<':
      case '>':
        out += '%';
        out += kHex[static_cast<unsigned char>(c) >> 4];
        out += kHex[static_cast<unsigned char>(c) & 15];
        break;
      // "=" as a character reference: "%3D" would change what a query says.
      case '=':
        out += "&#61;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += c;
    }
  }
}

std::array<std::string, 7> HtmlPageHead(std::string_view home_page, std::string_view date) {
  std::string link = "<P><FONT face=Tahoma color=#ffbf00><BIG> <a href=";
  AppendUnquotedAddress(home_page, link);
  link += "> Tarvolin v2.0</a> FrEd generated playlist</BIG></FONT>";
  std::string dated = "  <BR><FONT face=Tahoma color=#ffbf00><SMALL> Date: ";
  AppendHtmlEscaped(date, dated);
  dated += "</SMALL></FONT>";
  return {
      "<HTML><HEAD><TITLE> Tarvolin v.2.0 FrEd generated PlayList</TITLE>",
      "<BODY text=#ffffff bgColor=#000080 link=#ffbf00 vlink=#ffbf00 alink=\"blue\" leftMargin=0 "
      "topMargin=0>",
      link,
      dated,
      "  <P><FONT face=Tahoma color=#ffbf00><BIG>Playlist files:</BIG></FONT>",
      "  <UL><FONT face=Tahoma color=#ffffff>",
      "  <SMALL>",
  };
}

void HtmlTrackLine(std::string_view number, std::string_view artist, std::string_view title,
                   std::string& out) {
  out.assign(7, ' ');
  AppendHtmlEscaped(number, out);
  out += ". ";
  AppendHtmlEscaped(artist, out);
  out += " - ";
  AppendHtmlEscaped(title, out);
  out += "<BR>";
}

}  // namespace tarvolin
