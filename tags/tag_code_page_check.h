// Before an ID3v1 write: which texts the tag code page cannot hold whole
// (each character it lacks would be stored as "?"), and the question that
// says so, for one file or a run over the list.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tarvolin {

// The user's answer to the question: Yes, No, Cancel.
enum class LossChoice {
  kWriteAnyway,  // the ID3v1 tag is written, "?" for what the code page lacks
  kId3v2Only,    // the ID3v1 tag is left as it was; the ID3v2 tag is written
  kCancel,       // nothing is written
};

// A text to be written and the name of its field ("title", "artist", ...).
using NamedText = std::pair<const char*, std::string>;

// The names of the fields whose texts the tag code page cannot hold, in the
// order given.
std::vector<std::string> FieldsTheTagCodePageLacks(const std::vector<NamedText>& texts);

// "title", "title and artist", "title, artist and comment".
std::string JoinedFieldNames(const std::vector<std::string>& names);

// The question for the one file of the "File Info" page. id3v2_change: the
// page has an ID3v2 change to write, which "No" still writes.
std::string OneFileLossQuestion(const std::string& path, const std::vector<std::string>& fields,
                                bool id3v2_change);

// The question for a run over the list: affected of total files would lose
// characters (first_path is the first of them, named when it is the only
// one); id3v2: the run writes ID3v2 tags too.
std::string ListLossQuestion(size_t affected, size_t total, const std::string& first_path,
                             const std::vector<std::string>& fields, bool id3v2);

}  // namespace tarvolin
