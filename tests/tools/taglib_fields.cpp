// taglib_fields FILE...: what TagLib reads from the ID3v2 tag of each file,
// one JSON object per line in UTF-8, for the check of our writer against
// other taggers (id3v2_peers_test.py builds it natively against libtag1-dev).
//   {"present":true,"version":3,"title":"...","artist":"...","album":"...",
//    "year":1999,"track":3,"genre":"...","comment":"...",
//    "frames":[["TIT2","text"],["COMM","eng","description","text"],...]}
// The fields are TagLib's Tag interface; "frames" lists every frame in the
// order TagLib keeps them, text frames with each of their strings, comment
// frames with language, description and text, other frames with their id
// alone. TagLib names 2.3 frames as 2.4 does (TYER is read as TDRC).
#include <taglib/commentsframe.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

#include <cstdio>
#include <string>

namespace {

std::string Json(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Json(const TagLib::String& text) { return Json(text.to8Bit(true)); }

std::string Frames(const TagLib::ID3v2::FrameList& frames) {
  std::string out = "[";
  for (const TagLib::ID3v2::Frame* frame : frames) {
    if (out.size() > 1) out += ",";
    out += "[" + Json(std::string(frame->frameID().data(), frame->frameID().size()));
    if (auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame)) {
      const TagLib::ByteVector language = comment->language();
      out += "," + Json(std::string(language.data(), language.size())) + "," +
             Json(comment->description()) + "," + Json(comment->text());
    } else if (auto* text = dynamic_cast<const TagLib::ID3v2::TextIdentificationFrame*>(frame)) {
      for (const TagLib::String& field : text->fieldList()) out += "," + Json(field);
    }
    out += "]";
  }
  return out + "]";
}

std::string Dump(const char* path) {
  TagLib::MPEG::File file(path, false);
  if (!file.isValid()) return "{\"present\":false,\"error\":\"not read\"}";
  TagLib::ID3v2::Tag* tag = file.hasID3v2Tag() ? file.ID3v2Tag() : nullptr;
  if (!tag) return "{\"present\":false}";
  return "{\"present\":true,\"version\":" + std::to_string(tag->header()->majorVersion()) +
         ",\"title\":" + Json(tag->title()) + ",\"artist\":" + Json(tag->artist()) +
         ",\"album\":" + Json(tag->album()) + ",\"year\":" + std::to_string(tag->year()) +
         ",\"track\":" + std::to_string(tag->track()) + ",\"genre\":" + Json(tag->genre()) +
         ",\"comment\":" + Json(tag->comment()) + ",\"frames\":" + Frames(tag->frameList()) + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: taglib_fields FILE...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) std::printf("%s\n", Dump(argv[i]).c_str());
  return 0;
}
