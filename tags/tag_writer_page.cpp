#include "tags/tag_writer_page.h"

#include <utility>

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
  // A ticked cbTryGetTitle leaves CheckBox3 unticked, so this replaces a
  // kept or blank title; a blank derived title leaves it so.
  if (fields.title_from_file_name && !TrimTagText(derived_title).empty())
    FillTagField(buffer, kTitleField, derived_title);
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

void WriteTagsInList(const std::vector<std::string>& paths, const TagWriterFields& fields,
                     const std::function<void()>& after_file) {
  for (const std::string& path : paths) {
    const std::string derived = fields.title_from_file_name ? TitleFromFileName(path) : "";
    // The path is not tested first: a missing file fails the opening.
    ReplaceId3v1Trailer(path, fields.write, [&](Trailer& buffer, bool had_tag) {
      FillTagWriterTrailer(fields, derived, buffer, had_tag);
    });
    if (after_file) after_file();
  }
}

std::string TagWriterFailureText(bool write, const std::string& path, const std::string& error,
                                 int done) {
  return std::string(write ? "Can not write the tag of " : "Can not clear the tag of ") + path +
         ":\r" + error + "\r" + std::to_string(done) + " file(s) were " +
         (write ? "written" : "cleared") + " before it.";
}

}  // namespace tarvolin
