// tagdump FILE...: prints what the tag engine reads from each file, one JSON
// object per line, for users and for checking the engine against other
// taggers. Texts are the ANSI bytes converted to UTF-8.
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/file_system.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tracklist/row_tags.h"

namespace {

using namespace tarvolin;

std::string AnsiToUtf8(const std::string& text) {
  if (text.empty()) return {};
  int wide_length =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(wide_length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                      wide_length);
  int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string out(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, out.data(), length, nullptr, nullptr);
  return out;
}

std::string Json(const std::string& ansi) {
  std::string out = "\"";
  for (unsigned char c : AnsiToUtf8(ansi)) {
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

std::string Field(const char* key, const std::string& value) {
  return std::string("\"") + key + "\":" + value;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Dump(const std::string& path) {
  std::string out = "{" + Field("path", Json(path));
  std::string error;
  // What a failing read leaves: no tag.
  Id3v1Record id3v1 = NoId3v1Tag();
  try {
    id3v1 = ReadId3v1Tag(path);
  } catch (const IoError& e) {
    error = e.what();
  }
  out += "," +
         Field("id3v1",
               "{" + Field("present", Bool(id3v1.Present)) + "," +
                   Field("title", Json(id3v1.Title)) + "," + Field("artist", Json(id3v1.Artist)) +
                   "," + Field("album", Json(id3v1.Album)) + "," + Field("year", Json(id3v1.Year)) +
                   "," + Field("comment", Json(id3v1.Comment)) + "," +
                   Field("genre", std::to_string(id3v1.Genre)) + "," +
                   Field("track", std::to_string(id3v1.Track)) + "}");
  TID3v2 id3v2;
  id3v2.ReadId3v2Tag(path);
  out +=
      "," +
      Field("id3v2",
            "{" + Field("present", Bool(id3v2.Present)) + "," +
                Field("version", std::to_string(id3v2.Version)) + "," +
                Field("tagsize", std::to_string(id3v2.TagSize)) + "," +
                Field("title", Json(id3v2.Title)) + "," + Field("artist", Json(id3v2.Artist)) +
                "," + Field("album", Json(id3v2.Album)) + "," +
                Field("track", std::to_string(id3v2.Track)) + "," +
                Field("year", Json(id3v2.Year)) + "," + Field("genre", Json(id3v2.Genre)) + "," +
                Field("comment", Json(id3v2.Comment)) + "," +
                Field("composer", Json(id3v2.Composer)) + "," +
                Field("encoder", Json(id3v2.Encoder)) + "," + Field("rights", Json(id3v2.Rights)) +
                "," + Field("language", Json(id3v2.Language)) + "," +
                Field("link", Json(id3v2.Link)) + "}");
  // The row's tags by the loaders' own rule (which reads the file again).
  try {
    TID3v2 reader;
    Id3v1Record row_id3v1;
    RowTags row = ReadRowTags(reader, path, row_id3v1);
    out += "," + Field("row", "{" + Field("artist", Json(row.artist)) + "," +
                                  Field("title", Json(row.title)) + "}");
  } catch (const IoError&) {
    out += "," + Field("row", "null");
  }
  if (!error.empty()) out += "," + Field("error", Json(error));
  return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tagdump FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) std::printf("%s\n", Dump(argv[i]).c_str());
  return 0;
}
