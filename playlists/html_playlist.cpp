#include "playlists/html_playlist.h"

namespace tarvolin {

void AppendHtmlEscaped(std::string_view text, std::string& out) {
  for (char c : text) {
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
        out += c;
    }
  }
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
  for (char c : address) {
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
  dated += date;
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
