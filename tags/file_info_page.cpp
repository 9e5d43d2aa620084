#include "tags/file_info_page.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/text_codec.h"
#include "platform/text_compare.h"
#include "tags/genres.h"

namespace tarvolin {

// Digits join across whatever stood between them: "1a2" gives the digits "12" and the value 12.
// Leading zeros stay in the digits, so "007" has the value 7. A text without digits also has the
// value 0, and only Given tells it from a typed "0".
TypedTrackNumber ParseTrackNumber(const std::string& text) {
  TypedTrackNumber track;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    track.digits += c;
    // Held well above kMaxTrack: a long text cannot overflow it.
    track.value = std::min(track.value * 10 + (c - '0'), 100000);
  }
  return track;
}

std::string TrackTooLargeText(const TypedTrackNumber& track) {
  // A text of zeros alone has no first significant digit and is shown as a single "0".
  const size_t first = track.digits.find_first_not_of('0');
  const std::string shown = first == std::string::npos ? "0" : track.digits.substr(first);
  return "Track number " + shown + " is too large: at most " + std::to_string(kMaxTrack);
}

std::string TrackText(int track) { return track == 0 ? std::string() : std::to_string(track); }

std::string Id3v2TrackText(int track, int total) {
  const std::string number = TrackText(track);
  if (total <= 0) return number;
  // A total without a number shows too ("/12"), so that a number typed in
  // front of it keeps it.
  return number + "/" + std::to_string(total);
}

std::string Id3v2TrackText(const std::string& text) {
  const size_t slash = text.find('/');
  const std::string number = ParseTrackNumber(text.substr(0, slash)).digits;
  if (slash == std::string::npos) return number;
  const std::string total = ParseTrackNumber(text.substr(slash + 1)).digits;
  // A "/" without a total stays: it says the total goes. A total without a
  // number stays as the file holds it.
  if (number.empty()) return total.empty() ? "" : "/" + total;
  return number + "/" + total;
}

std::string Id3v2TrackToWrite(const std::string& shown, const std::string& typed) {
  if (typed.empty()) return typed;
  const size_t slash = typed.find('/');
  if (slash == typed.size() - 1) return typed.substr(0, slash);
  if (slash != std::string::npos) return typed;
  const size_t shown_slash = shown.find('/');
  if (shown_slash == std::string::npos || shown_slash == shown.size() - 1) return typed;
  return typed + shown.substr(shown_slash);
}

Id3v2Plan PlanId3v2Update(const Id3v2GroupState& shown, const Id3v2GroupState& now) {
  Id3v2Plan plan;
  plan.track = Id3v2TrackToWrite(shown.tagged ? shown.fields.track : "", now.fields.track);
  if (!now.tagged) {
    if (shown.tagged) plan.change = Id3v2Change::kRemove;
    return plan;
  }
  // One row per field: the edit's slot and the group's text.
  using Field = std::string Id3v2Fields::*;
  using Slot = std::optional<std::string> Id3v2Edit::*;
  const std::pair<Field, Slot> fields[] = {
      {&Id3v2Fields::title, &Id3v2Edit::title},     {&Id3v2Fields::artist, &Id3v2Edit::artist},
      {&Id3v2Fields::album, &Id3v2Edit::album},     {&Id3v2Fields::year, &Id3v2Edit::year},
      {&Id3v2Fields::track, &Id3v2Edit::track},     {&Id3v2Fields::genre, &Id3v2Edit::genre},
      {&Id3v2Fields::comment, &Id3v2Edit::comment},
  };
  for (const auto& [field, slot] : fields) {
    const std::string& text = field == &Id3v2Fields::track ? plan.track : now.fields.*field;
    const bool put = shown.tagged ? text != shown.fields.*field : !text.empty();
    if (put) plan.edit.*slot = text;
  }
  // A tag the box asks for is made even with no field to put in it.
  if (!shown.tagged || plan.edit.Any()) plan.change = Id3v2Change::kWrite;
  return plan;
}

Id3v1BoxTexts FitIntoId3v1Boxes(const Id3v2Fields& fields) {
  Id3v1BoxTexts texts;
  texts.title = TextPrefix(fields.title, kId3v1TextChars);
  texts.artist = TextPrefix(fields.artist, kId3v1TextChars);
  texts.album = TextPrefix(fields.album, kId3v1TextChars);
  texts.year = TextPrefix(fields.year, kYearChars);
  texts.comment = TextPrefix(fields.comment, kId3v1TextChars);
  // The trailer holds the number alone, never a total. A number of more
  // digits than the box takes stays whole, for "Update" to refuse.
  texts.track = ParseTrackNumber(fields.track.substr(0, fields.track.find('/'))).digits;
  if (!fields.genre.empty()) {
    for (size_t i = 0; i < GenreTable.size(); ++i) {
      if (SameTextIgnoreCase(GenreTable[i], fields.genre)) {
        texts.genre = static_cast<uint8_t>(i);
        break;
      }
    }
  }
  return texts;
}

}  // namespace tarvolin
