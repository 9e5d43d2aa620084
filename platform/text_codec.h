// The program's text and its conversions, in one place.
//
// Texts are std::string in UTF-8, the program's *active* code page, on
// every Windows and in the native build. The window layer and the Win32
// bindings (platform/ui, platform/win32_*) call the wide functions of
// Windows and convert at that one boundary (platform/win32_wide.h), so the
// registry, windows, dialogs, the shell and the file system see every
// script whole, whatever the system's ANSI code page. Bytes in other code pages
// are converted where they enter or leave the program: ID3v1 fields use the
// *tag* code page (a setting), ID3v2 text in encoding 0 ISO-8859-1 as the
// standard defines it (or a legacy code page that a second setting
// chooses), legacy playlists the *legacy* code page.
//
// Code pages are Windows' numbers: 1252, 1251, 932, 28591 (ISO-8859-1),
// 65001 (UTF-8). The native build has no system to ask: its active code
// page is UTF-8 and its legacy one Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvolin {

inline constexpr unsigned kUtf8CodePage = 65001;
inline constexpr unsigned kLatin1CodePage = 28591;
inline constexpr unsigned kWestern1252CodePage = 1252;

// The code page of the program's texts: UTF-8.
unsigned ActiveCodePage();
// The system's legacy ANSI code page (GetACP, or the system locale's where
// the manifest made GetACP UTF-8): the one older programs (and Winamp 2.x)
// read and write files in.
unsigned LegacyCodePage();
// The code page of ID3v1 fields: the legacy code page until SetTagCodePage
// chooses another (0 brings the legacy one back). Safe to read from any
// thread.
unsigned TagCodePage();
void SetTagCodePage(unsigned code_page);
// The code page ID3v2 text in encoding 0 is read in: ISO-8859-1, as the
// standard defines it, until SetId3v2Latin1CodePage chooses a legacy one
// for tags that other taggers wrote in the system's code page (0 brings the
// standard back). Safe to read from any thread.
unsigned Id3v2Latin1CodePage();
void SetId3v2Latin1CodePage(unsigned code_page);
// Whether the system can convert from and to the code page.
bool IsKnownCodePage(unsigned code_page);

// Bytes in code_page to UTF-16. A byte sequence the code page does not
// define becomes U+FFFD (or what the system makes of it). UTF-8 is decoded
// as Utf8ToUtf16 does.
std::u16string DecodeText(std::string_view bytes, unsigned code_page);
// UTF-16 to bytes in code_page: each character the code page lacks becomes
// "?" (never a look-alike), and *lossless, when given, tells whether none
// did. A lone surrogate counts as a character the code page lacks.
std::string EncodeText(std::u16string_view text, unsigned code_page, bool* lossless = nullptr);
// The same, cut to at most max_bytes before the first character that does
// not fit whole: never in the middle of a multi-byte character, nor between
// a letter and its combining marks.
std::string EncodeTextCut(std::u16string_view text, unsigned code_page, size_t max_bytes);

// Canonical decomposition and composition of one character, as Unicode
// defines them: the system's (NormalizeString) on Windows, natively a table
// of the Latin, Greek and Cyrillic letters that the single-byte code pages
// hold (platform/canonical_pairs.h), which a test holds to the system's.
// The character's full decomposition, a base and its marks in canonical
// order; the character itself when it has none.
std::u16string CanonicalDecomposition(char16_t c);
// The character that base and mark compose into; 0 for none.
char16_t CanonicalComposition(char16_t base, char16_t mark);
// Whether c is a combining mark (the combining diacritical blocks).
bool IsCombiningMark(char16_t c);

// The text in the spelling the code page holds: a letter it lacks becomes
// an equivalent it has, its canonical decomposition or the base composed
// with some of its marks ("ệ" in 1258 becomes "ê" and a combining dot
// below; "e" and a combining acute in 1252 become "é"). What has no such
// spelling stays as it is, for EncodeText to make "?".
std::u16string InCodePageForm(std::u16string_view text, unsigned code_page);
// Each combining mark composed onto the letter before it where the two
// compose, so that text decoded from a code page that spells letters with
// marks (1258) reads as the precomposed letters typed.
std::u16string ComposeMarks(std::u16string_view text);
// Whether the program's text can be stored in code_page, in that code
// page's spelling, with no character lost (none would become "?").
bool TextFitsCodePage(std::string_view text, unsigned code_page);
bool TextFitsTagCodePage(std::string_view text);

// The program's text to UTF-16 and back ("?" for what the active code page
// lacks).
std::u16string TextToUtf16(std::string_view text);
std::string TextFromUtf16(std::u16string_view text, bool* lossless = nullptr);
// Bytes in code_page to the program's text (its marks composed onto their
// letters), and back (in the code page's spelling).
std::string TextFromCodePage(std::string_view bytes, unsigned code_page);
std::string TextToCodePage(std::string_view text, unsigned code_page, bool* lossless = nullptr);
// The program's text as UTF-8 (unchanged where the active code page is
// UTF-8), and UTF-8 as the program's text.
std::string TextToUtf8(std::string_view text);
std::string TextFromUtf8(std::string_view bytes);

// Tag bytes in the tag code page to the program's text.
std::string TagBytesToText(std::string_view bytes);
// ID3v2 bytes in encoding 0, in Id3v2Latin1CodePage, to the program's text.
std::string Id3v2Latin1BytesToText(std::string_view bytes);
// The program's text in the tag code page's spelling, cut to at most
// max_bytes at a character boundary; characters the code page lacks become
// "?" (TextFitsTagCodePage tells beforehand).
std::string TextToTagBytes(std::string_view text, size_t max_bytes);

// How many characters (Unicode code points) the program's text holds.
size_t TextLength(std::string_view text);
// The program's text cut to its first max_characters characters (all of it
// when it is shorter): never in the middle of a character.
std::string TextPrefix(std::string_view text, size_t max_characters);

// UTF-8 and UTF-16 by rule, the same in every build.
// UTF-8 to UTF-16. Never fails: each byte that does not belong to a
// well-formed sequence (stray continuation bytes, cut or overlong sequences,
// encoded surrogates, values beyond U+10FFFF) becomes U+FFFD on its own.
std::u16string Utf8ToUtf16(std::string_view bytes);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD (and *lossless false).
std::string Utf16ToUtf8(std::u16string_view text, bool* lossless = nullptr);
// Whether the bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);
// Whether every byte is below 0x80: the same text in every code page the
// program knows.
bool IsAscii(std::string_view bytes);

}  // namespace tarvolin
