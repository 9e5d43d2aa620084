// tagdump [--tag-codepage N] [--id3v2-latin1-codepage N] FILE...: prints
// what the tag engine reads from each file, one JSON object per line, for
// users and for checking the engine against other taggers. The first line
// names the code pages of the run: {"tag_code_page":1251,
// "id3v2_latin1_code_page":28591,"active_code_page":65001}. --tag-codepage
// chooses the code page of ID3v1 fields (the system's legacy one without
// it), --id3v2-latin1-codepage the one of ID3v2 text in encoding 0
// (ISO-8859-1 without it). Texts are written as UTF-8 bytes.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tools/tool_output.h"
#include "tracklist/row_tags.h"

namespace {

using namespace tarvolin;
using tools::Json;
using tools::ParseCodePage;
using tools::WriteLine;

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
  id3v2.ReadId3v2Tag(path, FrameTexts::kWhole);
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
    RowTags row = ReadRowTags(reader, path);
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
  constexpr char kUsage[] =
      "usage: tagdump [--tag-codepage N] [--id3v2-latin1-codepage N] FILE...\n";
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const bool tag = std::strcmp(argv[i], "--tag-codepage") == 0;
    const bool latin1 = std::strcmp(argv[i], "--id3v2-latin1-codepage") == 0;
    if (!tag && !latin1) {
      paths.push_back(argv[i]);
      continue;
    }
    const unsigned code_page = i + 1 < argc ? ParseCodePage(argv[i + 1]) : 0;
    if (code_page == 0) {
      std::fprintf(stderr, "tagdump: %s needs a code page the system knows\n%s", argv[i], kUsage);
      return 2;
    }
    if (tag)
      SetTagCodePage(code_page);
    else
      SetId3v2Latin1CodePage(code_page);
    ++i;
  }
  if (paths.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  // A console shows the UTF-8 bytes as such; a file or pipe gets them as they are.
  SetConsoleOutputCP(CP_UTF8);
  WriteLine("{\"tag_code_page\":" + std::to_string(TagCodePage()) +
            ",\"id3v2_latin1_code_page\":" + std::to_string(Id3v2Latin1CodePage()) +
            ",\"active_code_page\":" + std::to_string(ActiveCodePage()) + "}");
  for (const std::string& path : paths) WriteLine(Dump(path));
  return 0;
}
