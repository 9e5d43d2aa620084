#include "tags/tag_writer_page.h"

#include <exception>
#include <utility>

#include "platform/file_journal.h"
#include "platform/standard_error.h"
#include "platform/text_codec.h"
#include "tags/tag_code_page_check.h"
#include "tags/title_from_file_name.h"

namespace tarvolin {

void FillTagWriterTrailer(const TagWriterFields& fields, const std::string& derived_title,
                          Trailer& buffer, bool had_tag) {
  FillTagId(buffer);
  const std::pair<const std::optional<std::string>&, TrailerField> texts[] = {
      {fields.title, kTitleField},
      {fields.artist, kArtistField},
      {fields.album, kAlbumField},
      {fields.year, kYearField},
      {fields.comment, kCommentField}};
  for (const auto& [text, field] : texts) {
    if (text)
      FillTagField(buffer, field, *text);
    else if (!had_tag)
      FillTagField(buffer, field, "");
  }
  // The byte in place is the old genre only when there was a tag; audio
  // bytes never become a genre.
  const uint8_t in_place = had_tag ? buffer[kGenreOffset] : kNoGenre;
  buffer[kGenreOffset] = fields.genre ? GenreByteFromBox(*fields.genre, in_place) : in_place;
  // Titles from file names leave the Title box unticked, so this replaces
  // a kept or blank title; a blank derived title leaves it so.
  if (fields.title_from_file_name && !TrimTagText(derived_title).empty())
    FillTagField(buffer, kTitleField, derived_title);
}

Id3v2Edit Id3v2EditOf(const TagWriterFields& fields, const std::string& derived_title) {
  Id3v2Edit edit;
  edit.title = fields.title;
  edit.artist = fields.artist;
  edit.album = fields.album;
  edit.year = fields.year;
  edit.comment = fields.comment;
  if (fields.genre && fields.genre->ItemIndex() >= 0) {
    // The name of the byte the trailer gets; the empty entry removes the
    // genre.
    const uint8_t byte = GenreByteFromBox(*fields.genre, kNoGenre);
    if (fields.genre->ItemIndex() == 0)
      edit.genre = "";
    else if (byte < GenreTable.size())
      edit.genre = GenreTable[byte];
  }
  // The title the trailer's field reads back as, but not cut to its width.
  if (fields.title_from_file_name) {
    std::string derived = TrimTagText(derived_title);
    if (!derived.empty()) edit.title = std::move(derived);
  }
  return edit;
}

GenreList CopyGenreSelection(const GenreBox& box) {
  GenreList selection;
  const int index = box.ItemIndex();
  if (index < 0) return selection;  // nothing selected
  selection.Add("");                // the empty entry, which gives 255
  if (index > 0) selection.Add(box.Item(index));
  selection.SetItemIndex(index > 0 ? 1 : 0);
  return selection;
}

Id3v1Losses FindId3v1Losses(const std::vector<std::string>& paths, const TagWriterFields& fields) {
  Id3v1Losses losses;
  losses.files.assign(paths.size(), false);
  if (!fields.write) return losses;
  // The fixed texts are the same in every file; a derived title is each
  // file's own.
  std::vector<NamedText> texts;
  const std::pair<const char*, const std::optional<std::string>&> set[] = {
      {"title", fields.title},
      {"artist", fields.artist},
      {"album", fields.album},
      {"year", fields.year},
      {"comment", fields.comment}};
  for (const auto& [name, text] : set)
    if (text) texts.push_back({name, *text});
  losses.fields = FieldsTheTagCodePageLacks(texts);
  const bool every_file = !losses.fields.empty();
  bool derived_lost = false;
  for (size_t i = 0; i < paths.size(); ++i) {
    bool lost = every_file;
    if (fields.title_from_file_name) {
      const std::string derived = TitleFromFileName(paths[i]);
      if (!TrimTagText(derived).empty() && !TextFitsTagCodePage(derived)) {
        lost = true;
        derived_lost = true;
      }
    }
    if (!lost) continue;
    if (losses.count++ == 0) losses.first = i;
    losses.files[i] = true;
  }
  // The derived title takes the title's place (its box is unticked then).
  if (derived_lost) losses.fields.insert(losses.fields.begin(), "title");
  return losses;
}

TagRunResult WriteTagsInList(const std::vector<std::string>& paths, const TagWriterFields& fields,
                             const std::function<void()>& after_file) {
  TagRunResult result;
  // The files' changes share one recovery record file.
  BatchRecord batch;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    const bool id3v1_kept = i < fields.id3v1_kept.size() && fields.id3v1_kept[i];
    // Neither tag to change: the file is not even opened.
    if (id3v1_kept && !fields.id3v2) {
      if (after_file) after_file();
      continue;
    }
    TagRunStep at = TagRunStep::kFile;
    try {
      const std::string derived = fields.title_from_file_name ? TitleFromFileName(path) : "";
      // The path is not tested first: a missing file fails the opening. One
      // opening serves both tags (an opening is what a write costs most
      // under Wine). The ID3v2 tag goes first, since it is the one the
      // writer may refuse: a refused file is then left wholly as it was.
      EditedFile file(path);
      if (fields.id3v2) {
        if (!fields.write) {
          at = TagRunStep::kId3v2;
          RemoveId3v2Tag(file);
          at = TagRunStep::kId3v1AfterId3v2;
        } else if (const Id3v2Edit edit = Id3v2EditOf(fields, derived); edit.Any()) {
          at = TagRunStep::kId3v2;
          WriteId3v2Tag(file, edit);
          at = TagRunStep::kId3v1AfterId3v2;
        }
      }
      if (!id3v1_kept) {
        ReplaceId3v1Trailer(file, fields.write, [&](Trailer& buffer, bool had_tag) {
          FillTagWriterTrailer(fields, derived, buffer, had_tag);
        });
      }
      file.Close();
      // A file whose ID3v1 tag is kept and whose ID3v2 edit sets nothing
      // was opened only.
      if (!id3v1_kept || at != TagRunStep::kFile) ++result.written;
    } catch (...) {
      // The file in hand is closed (or put back) by now; the others go on.
      result.failures.push_back({path, HandledErrorText(), at});
    }
    if (after_file) after_file();
  }
  return result;
}

std::string TagWriterFailureText(bool write, const TagRunResult& result, size_t listed) {
  std::string text;
  size_t named = 0;
  for (const TagRunFailure& failure : result.failures) {
    if (named++ == kFailuresNamed) break;
    if (!text.empty()) text += "\r";
    switch (failure.step) {
      case TagRunStep::kId3v2:
        text += std::string(write ? "Can not write the ID3v2 tag of "
                                  : "Can not remove the ID3v2 tag of ") +
                failure.path + ":\r" + failure.error + "\rNeither of its tags was changed.";
        break;
      case TagRunStep::kId3v1AfterId3v2:
        text += std::string(write ? "Can not write the ID3v1 tag of "
                                  : "Can not clear the ID3v1 tag of ") +
                failure.path + ":\r" + failure.error + "\rIts ID3v2 tag was " +
                (write ? "written" : "removed") + "; its ID3v1 tag is as it was.";
        break;
      case TagRunStep::kFile:
        text += std::string(write ? "Can not write the tag of " : "Can not clear the tag of ") +
                failure.path + ":\r" + failure.error;
        break;
    }
  }
  const char* done = write ? "written" : "cleared";
  if (result.failures.size() > kFailuresNamed)
    text += "\r" + std::to_string(result.failures.size() - kFailuresNamed) +
            " more file(s) could not be " + done + " either.";
  return text + "\r" + std::to_string(result.written) + " of " + std::to_string(listed) +
         " file(s) were " + done + "; " + std::to_string(result.failures.size()) + " could not be.";
}

}  // namespace tarvolin
