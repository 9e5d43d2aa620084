// The lines of the HTML playlist page, built from the track list's texts.
// Each function gives a line without its line end; the writer adds CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvolin {

// The text with "&", "<", ">" and '"' written as entities, so that a tag
// cannot put markup into the page, and every character beyond ASCII as a
// decimal numeric character reference of its code point ("&#1050;"), so
// that the page is ASCII and shows right whatever a browser takes its
// encoding for.
std::string HtmlEscape(std::string_view text);
// Appends HtmlEscape(text) to out.
void AppendHtmlEscaped(std::string_view text, std::string& out);

// The date as the page shows it: the long date, two blanks, the hour on the
// 24-hour clock without a leading zero, ":" and the minutes as two digits.
std::string HtmlPageDate(std::string_view long_date, int hour, int minute);

// Appends an address for an unquoted attribute value: what would end the
// value (blanks, quotes, the backquote, "<", ">") percent-encoded, and "="
// and "&" as character references, which keep the address's meaning; all
// of these lie below 0x40, so no byte of a double-byte character is taken.
// An address beyond ASCII is written as its UTF-8 bytes, those beyond ASCII
// percent-encoded.
void AppendUnquotedAddress(std::string_view address, std::string& out);

// Lines 1 to 7: the head with the home page's address (unquoted, as
// AppendUnquotedAddress writes it) and the date as HtmlPageDate gives it,
// escaped as HtmlEscape escapes it (a month's name may be beyond ASCII).
std::array<std::string, 7> HtmlPageHead(std::string_view home_page, std::string_view date);

// A file's line into out (replacing what it held): seven blanks, the number,
// ". ", the artist, " - ", the title and "<BR>", the three texts escaped.
void HtmlTrackLine(std::string_view number, std::string_view artist, std::string_view title,
                   std::string& out);

// The last line. Its closing tags do not mirror the opening ones; the page
// has always ended so.
inline constexpr char kHtmlPageLastLine[] = "</FONT></UL></BLOCKQUOTE></SMALL></BODY></HTML>";

}  // namespace tarvolin
