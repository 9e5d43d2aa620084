#include "platform/ui/edit.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace tarvolin::ui {

void Edit::CreateEdit(DWORD style, const EditArgs& args) {
  lower_case_ = args.lower_case;
  CreateControl({.class_name = "EDIT",
                 .style = style | WS_TABSTOP | (args.lower_case ? ES_LOWERCASE : 0u),
                 .ex_style = WS_EX_CLIENTEDGE,
                 .parent = args.parent,
                 .bounds = args.bounds});
  SetMaxLength(args.max_length);
  SetReadOnly(args.read_only);
}

void Edit::Create(const EditArgs& args) { CreateEdit(ES_AUTOHSCROLL, args); }

namespace {

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Characters (code points) in text[from, to).
size_t Characters(const std::u16string& text, size_t from, size_t to) {
  size_t count = 0;
  for (size_t i = from; i < to; ++i)
    if (!(IsLowSurrogate(text[i]) && i > from)) ++count;
  return count;
}

// Where n characters after from end in text.
size_t AfterCharacters(const std::u16string& text, size_t from, size_t n) {
  size_t at = from;
  for (size_t count = 0; count < n && at < text.size(); ++count) {
    ++at;
    if (at < text.size() && IsLowSurrogate(text[at])) ++at;
  }
  return at;
}

// A character takes at most four bytes of the program's text and two
// UTF-16 units: the control's own limit, in whichever it counts, lets
// max_length characters in, and KeepToMaxLength holds it to them.
constexpr int kMostUnitsPerCharacter = 4;

}  // namespace

void Edit::SetMaxLength(int max_length) {
  max_length_ = max_length > 0 ? max_length : 0;
  shown_ = max_length_ > 0 ? TextToUtf16(Text()) : std::u16string();
  Default(EM_SETLIMITTEXT, static_cast<WPARAM>(max_length_ * kMostUnitsPerCharacter), 0);
}

bool Edit::KeepToMaxLength() {
  if (max_length_ == 0) return false;
  const std::string now = Text();
  if (IsAscii(now) && now.size() <= static_cast<size_t>(max_length_)) return false;
  const std::u16string text = TextToUtf16(now);
  const size_t limit = static_cast<size_t>(max_length_);
  if (Characters(text, 0, text.size()) <= limit) return false;
  // What the change put in ends at the caret; in front of it the change
  // kept what the text began with before.
  DWORD caret_at = 0;
  SendMessageW(Handle(), EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret_at));
  // The control counts in UTF-16 units.
  const size_t caret = std::min<size_t>(caret_at, text.size());
  const size_t back = text.size() - caret;
  const std::u16string& before = shown_;
  const size_t most_front = std::min(caret, before.size() > back ? before.size() - back : 0);
  size_t front = 0;
  while (front < most_front && before[front] == text[front]) ++front;
  if (front > 0 && front < text.size() && IsLowSurrogate(text[front])) --front;
  const size_t kept =
      Characters(text, 0, front) + Characters(text, text.size() - back, text.size());
  const size_t room = kept < limit ? limit - kept : 0;
  const size_t end = AfterCharacters(text, front, room);
  if (end >= text.size() - back) return false;  // all it put in fits (or it put nothing in)
  std::u16string cut = text.substr(0, end) + text.substr(text.size() - back);
  // The control's own set: no change is reported for it.
  setting_text_ = true;
  Default(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cut.c_str()));
  setting_text_ = false;
  // The caret after what was let in, as the control leaves it.
  const int new_caret = static_cast<int>(end);
  SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(new_caret), new_caret);
  MessageBeep(MB_OK);
  return true;
}

void Edit::SetReadOnly(bool read_only) {
  SendMessageW(Handle(), EM_SETREADONLY, read_only ? TRUE : FALSE, 0);
}

bool Edit::ReadOnly() const { return GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY; }

LRESULT Edit::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // The box's limit is max_length characters, also as the messages ask
  // and set it.
  if (message == EM_SETLIMITTEXT) {
    SetMaxLength(static_cast<int>(wparam));
    return 0;
  }
  if (message == EM_GETLIMITTEXT && max_length_ > 0) return max_length_;
  if (message == WM_SETTEXT) {
    // ES_LOWERCASE lowers typed characters; a text set by the program is
    // lowered here as well. The change event runs once, whatever the edit
    // control itself reports for a set text. The control is a Unicode one:
    // it gets the text as UTF-16 even when set with the ANSI function.
    std::wstring text = lparam ? reinterpret_cast<const wchar_t*>(lparam) : L"";
    if (lower_case_ && !text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    setting_text_ = true;
    const LRESULT result = Default(message, wparam, reinterpret_cast<LPARAM>(text.c_str()));
    setting_text_ = false;
    if (max_length_ > 0) shown_ = TextToUtf16(Text());
    if (OnChange) OnChange();
    return result;
  }
  return Control::HandleMessage(message, wparam, lparam);
}

bool Edit::OnCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  if (setting_text_) return true;
  bool changed = true;
  if (max_length_ > 0) {
    // The change is complete here: what it put in beyond the limit goes.
    const bool cut = KeepToMaxLength();
    std::u16string now = TextToUtf16(Text());
    // A change cut back to nothing is no change.
    changed = !cut || now != shown_;
    shown_ = std::move(now);
  }
  if (changed && OnChange) OnChange();
  return true;
}

void Memo::Create(const EditArgs& args) {
  CreateEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, args);
}

}  // namespace tarvolin::ui
