/*
 * Finds the texts that the tag code page cannot hold and words the question put to the user before
 * an ID3v1 write. The field names that the check returns go through the joining helper into either
 * question, one for a single file and one for a list run. Nothing here shows a dialog or writes a
 * file: the caller shows the text and acts on the answer.
 */
#include "tags/tag_code_page_check.h"

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

std::string CodePageText() { return "The tag code page (" + std::to_string(TagCodePage()) + ")"; }

}  // namespace

std::vector<std::string> FieldsTheTagCodePageLacks(const std::vector<NamedText>& texts) {
  std::vector<std::string> names;
  // An empty result means no loss, and the File Info page then skips its question. The names are
  // copied into strings, so they outlive the given list.
  for (const auto& [name, text] : texts)
    if (!TextFitsTagCodePage(text)) names.push_back(name);
  return names;
}

std::string JoinedFieldNames(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) {
    // With three names, i = 1 gets ", " and i = 2, the last, gets " and "; a single name gets
    // neither.
    if (i > 0) joined += i + 1 == names.size() ? " and " : ", ";
    joined += names[i];
  }
  return joined;
}

std::string OneFileLossQuestion(const std::string& path, const std::vector<std::string>& fields,
                                bool id3v2_change) {
  // The parentheses around the choice below are needed, since + binds tighter than ?:.
  return CodePageText() + " cannot hold every character of the " + JoinedFieldNames(fields) +
         " for the ID3v1 tag of " + path +
         ": each character it lacks would be stored as \"?\".\r"
         "Yes: write the ID3v1 tag anyway, with \"?\" for those characters.\r" +
         (id3v2_change ? "No: write only the ID3v2 tag and leave the ID3v1 tag as it is.\r"
                       : "No: leave the ID3v1 tag as it is; the ID3v2 tag has no change to "
                         "write.\r") +
         "Cancel: write nothing.";
}

std::string ListLossQuestion(size_t affected, size_t total, const std::string& first_path,
                             const std::vector<std::string>& fields, bool id3v2) {
  std::string which;
  // The order matters: a lone file meets all three tests and must be named by its path alone, not
  // as "one of the 1 listed files". With 3 of 10 affected, none holds and the counts are given.
  if (total == 1)
    which = first_path;
  else if (affected == 1)
    which = first_path + ", one of the " + std::to_string(total) + " listed files";
  else if (affected == total)
    which = "all " + std::to_string(total) + " listed files";
  else
    which = std::to_string(affected) + " of the " + std::to_string(total) + " listed files";
  const bool one = affected == 1;
  const std::string those = one ? "that file" : "those " + std::to_string(affected) + " files";
  // Empty when every file is affected, as no others are left to speak of.
  const std::string others = affected == total ? ""
                             : id3v2           ? "; the other files get both tags"
                                               : "; the other files are written";
  std::string no;
  if (id3v2)
    no = "No: write only the ID3v2 " + std::string(one ? "tag" : "tags") + " of " + those +
         " and leave " + (one ? "its ID3v1 tag as it is" : "their ID3v1 tags as they are");
  else
    no = "No: leave " + those + (one ? " as it is" : " as they are") +
         " (\"Write ID3v2 too\" is not ticked)";
  return CodePageText() + " cannot hold every character of the " + JoinedFieldNames(fields) +
         " for the ID3v1 tags of " + which +
         ": each character it lacks would be stored as \"?\".\r"
         "Yes: write the ID3v1 tags anyway, with \"?\" for those characters.\r" +
         no + others + ".\r" + "Cancel: write nothing.";
}

}  // namespace tarvolin
