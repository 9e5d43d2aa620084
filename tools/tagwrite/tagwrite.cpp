// tagwrite [--tag-codepage N] [--id3v2-latin1-codepage N] [--keep-dates]
//          FILE... [--title T] [--artist A]
//          [--album A] [--year Y] [--track N] [--genre G] [--comment C]
// tagwrite [--tag-codepage N] [--keep-dates] FILE... --remove
// tagwrite --recover
// (each may take --recovery-folder DIR first)
//
// Writes fields into the ID3v2 tag of each FILE with the tag engine's
// writer, for users and for checking the writer against other taggers;
// several FILEs are one batch, as the Tag writer runs it (one recovery
// record file for all). A field not
// named keeps its frame; an empty text removes it; --remove removes the
// whole tag (every tag in a row at the start); --recover resolves the
// recovery records that writes stopped half-way left, as the program does
// when it starts, and prints {"recovered":[{"path":...,"outcome":...},...]};
// --recovery-folder keeps the records in DIR instead of the user's. The
// arguments are taken from the command line as UTF-16, so
// that texts in any script reach the writer whole, and converted to the
// program's text. Prints one JSON object on a line for each FILE, in UTF-8:
//   {"path":"...","result":"in_place"}   or "grown"
//   {"path":"...","removed":true}        (false: there was no tag)
// On a failure it prints {"path":"...","error":"..."} with the system's
// text (and "refused":true for a tag the writer will not rewrite), the text
// alone on the error stream, goes on with the next FILE and exits with 1; a
// wrong
// command line exits with 2. --keep-dates keeps the file's modification
// time; --tag-codepage and --id3v2-latin1-codepage choose the code pages as
// in tagdump.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dates.h"
#include "platform/file_journal.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2_writer.h"
#include "tools/tool_output.h"

namespace {

using namespace tarvolin;
using tools::Json;
using tools::ParseCodePage;
using tools::WriteLine;

constexpr char kUsage[] =
    "usage: tagwrite [--tag-codepage N] [--id3v2-latin1-codepage N] [--keep-dates]\n"
    "                FILE... [--title T] [--artist A]\n"
    "                [--album A] [--year Y] [--track N] [--genre G] [--comment C]\n"
    "       tagwrite [--tag-codepage N] [--keep-dates] FILE... --remove\n"
    "       tagwrite --recover\n"
    "       (each may take --recovery-folder DIR first)\n";

int UsageError(const std::string& why) {
  std::fprintf(stderr, "tagwrite: %s\n%s", TextToUtf8(why).c_str(), kUsage);
  return 2;
}

// The command line as UTF-16 words, each converted to the program's text;
// false when one holds a character the active code page lacks (an older
// Windows without the manifest's UTF-8), which would reach the tag as "?":
// bad is then that word in UTF-8.
bool Arguments(std::vector<std::string>& out, std::string& bad) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) return false;
  bool whole = true;
  for (int i = 1; i < argc; ++i) {
    const std::u16string wide(reinterpret_cast<const char16_t*>(argv[i]));
    bool lossless = true;
    out.push_back(TextFromUtf16(wide, &lossless));
    if (!lossless && whole) {
      whole = false;
      bad = Utf16ToUtf8(wide);
    }
  }
  LocalFree(argv);
  return whole;
}

struct Command {
  std::vector<std::string> paths;
  Id3v2Edit edit;
  bool remove = false;
  bool recover = false;
};

const char* OutcomeName(RecoveryOutcome::Kind kind) {
  using Kind = RecoveryOutcome::Kind;
  switch (kind) {
    case Kind::kRestored:
      return "restored";
    case Kind::kIncomplete:
      return "incomplete";
    case Kind::kInUse:
      return "in_use";
    case Kind::kFileGone:
      return "file_gone";
    case Kind::kReplaced:
      return "replaced";
    case Kind::kChanged:
      return "changed";
    case Kind::kFailed:
      return "failed";
  }
  return "?";
}

// The field an option names, or null for one that names none.
std::optional<std::string>* FieldOf(Id3v2Edit& edit, const std::string& option) {
  const struct {
    const char* name;
    std::optional<std::string> Id3v2Edit::*field;
  } kFields[] = {
      {"--title", &Id3v2Edit::title},     {"--artist", &Id3v2Edit::artist},
      {"--album", &Id3v2Edit::album},     {"--year", &Id3v2Edit::year},
      {"--track", &Id3v2Edit::track},     {"--genre", &Id3v2Edit::genre},
      {"--comment", &Id3v2Edit::comment},
  };
  for (const auto& f : kFields)
    if (option == f.name) return &(edit.*f.field);
  return nullptr;
}

}  // namespace

int main() {
  // A console shows the UTF-8 bytes as such; a file or pipe gets them as they are.
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  std::string bad;
  if (!Arguments(args, bad)) {
    if (bad.empty()) return UsageError("cannot read the command line");
    std::fprintf(stderr, "tagwrite: the active code page cannot hold the argument \"%s\"\n",
                 bad.c_str());
    return 2;
  }
  Command command;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--tag-codepage") {
      const unsigned code_page = i + 1 < args.size() ? ParseCodePage(args[i + 1]) : 0;
      if (code_page == 0) return UsageError("--tag-codepage needs a code page the system knows");
      SetTagCodePage(code_page);
      ++i;
    } else if (arg == "--id3v2-latin1-codepage") {
      const unsigned code_page = i + 1 < args.size() ? ParseCodePage(args[i + 1]) : 0;
      if (code_page == 0)
        return UsageError("--id3v2-latin1-codepage needs a code page the system knows");
      SetId3v2Latin1CodePage(code_page);
      ++i;
    } else if (arg == "--keep-dates") {
      SetKeepFileDates(true);
    } else if (arg == "--remove") {
      command.remove = true;
    } else if (arg == "--recover") {
      command.recover = true;
    } else if (arg == "--recovery-folder") {
      if (i + 1 >= args.size()) return UsageError("--recovery-folder needs a folder");
      SetRecoveryFolder(args[++i]);
    } else if (std::optional<std::string>* field = FieldOf(command.edit, arg)) {
      if (i + 1 >= args.size()) return UsageError(arg + " needs a text (empty removes the frame)");
      if (*field) return UsageError(arg + " given twice");
      *field = args[++i];
    } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      return UsageError("unknown option " + arg);
    } else {
      command.paths.push_back(arg);
    }
  }
  if (command.recover) {
    if (!command.paths.empty() || command.remove || command.edit.Any())
      return UsageError("--recover takes no FILE");
    std::string list;
    for (const RecoveryOutcome& o : RecoverInterruptedWrites()) {
      if (!list.empty()) list += ",";
      list += "{\"path\":" + Json(o.path) + ",\"outcome\":\"" + OutcomeName(o.kind) + "\"" +
              (o.error.empty() ? "" : ",\"error\":" + Json(o.error)) + "}";
    }
    WriteLine("{\"recovered\":[" + list + "]}");
    return 0;
  }
  if (command.paths.empty()) return UsageError("no FILE");
  if (command.remove == command.edit.Any())
    return UsageError(command.remove ? "--remove takes no fields" : "no field to write");

  BatchRecord batch;
  int status = 0;
  for (const std::string& file : command.paths) {
    const std::string path = "\"path\":" + Json(file);
    try {
      if (command.remove) {
        const bool had = RemoveId3v2Tag(file);
        WriteLine("{" + path + ",\"removed\":" + (had ? "true" : "false") + "}");
      } else {
        const Id3v2WriteResult result = WriteId3v2Tag(file, command.edit);
        WriteLine("{" + path + ",\"result\":\"" +
                  (result == Id3v2WriteResult::kInPlace ? "in_place" : "grown") + "\"}");
      }
    } catch (const UnwritableTagError& e) {
      // A tag the writer refuses to rewrite, told apart from a failing call.
      WriteLine("{" + path + ",\"error\":" + Json(e.what()) + ",\"refused\":true}");
      std::fprintf(stderr, "tagwrite: %s\n", TextToUtf8(e.what()).c_str());
      status = 1;
    } catch (const IoError& e) {
      WriteLine("{" + path + ",\"error\":" + Json(e.what()) + "}");
      std::fprintf(stderr, "tagwrite: %s\n", TextToUtf8(e.what()).c_str());
      status = 1;
    }
  }
  return status;
}
