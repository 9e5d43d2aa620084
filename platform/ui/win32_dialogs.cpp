#include "platform/ui/win32_dialogs.h"

#include <commctrl.h>

#include <vector>

#include "platform/ui/window.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {
namespace {

// A subclass is identified by its procedure together with this id, so setting and removing must
// use the same pair.
constexpr UINT_PTR kFindSubclassId = 0x46494E44;  // "FIND"

UINT FindMessage() {
  static const UINT message = RegisterWindowMessageW(FINDMSGSTRINGW);
  return message;
}

UINT IconFlag(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return MB_ICONINFORMATION;
    case MessageIcon::Question:
      return MB_ICONQUESTION;
    case MessageIcon::Warning:
      return MB_ICONWARNING;
    case MessageIcon::Error:
      return MB_ICONERROR;
    case MessageIcon::None:
      break;
  }
  return 0;
}

// "Name|*.ext|..." as the dialog wants it: NUL between the parts, two at the
// end.
std::wstring FilterBuffer(const std::string& filter) {
  std::wstring buffer = ToWide(filter);
  for (wchar_t& c : buffer)
    if (c == L'|') c = L'\0';
  buffer.push_back(L'\0');
  buffer.push_back(L'\0');
  return buffer;
}

DWORD FileDialogFlags(const FileDialogOptions& options) {
  // No dialog changes the program's current folder: nothing of the
  // program's is found against it.
  DWORD flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
  if (options.overwrite_prompt) flags |= OFN_OVERWRITEPROMPT;
  if (options.hide_read_only) flags |= OFN_HIDEREADONLY;
  if (options.path_must_exist) flags |= OFN_PATHMUSTEXIST;
  if (options.file_must_exist) flags |= OFN_FILEMUSTEXIST;
  if (options.resizable) flags |= OFN_ENABLESIZING;
  if (options.no_recent) flags |= OFN_DONTADDTORECENT;
  return flags;
}

}  // namespace

Win32Dialogs::~Win32Dialogs() {
  if (find_window_ && IsWindow(find_window_)) DestroyWindow(find_window_);
  if (find_owner_ && IsWindow(find_owner_))
    RemoveWindowSubclass(find_owner_, FindOwnerProc, kFindSubclassId);
}

// May return null when the thread has no active window. Message boxes and file dialogs then open
// unowned, but ShowFindDialog gives up, as it needs a window to report to.
HWND Win32Dialogs::Owner() const {
  if (owner_ && IsWindow(owner_)) return owner_;
  return GetActiveWindow();
}

MessageResult Win32Dialogs::ShowMessage(const MessageBoxArgs& args) {
  UINT flags = IconFlag(args.icon) | (args.buttons == MessageButtons::OkCancel      ? MB_OKCANCEL
                                      : args.buttons == MessageButtons::YesNo       ? MB_YESNO
                                      : args.buttons == MessageButtons::YesNoCancel ? MB_YESNOCANCEL
                                                                                    : MB_OK);
  switch (MessageBoxW(Owner(), ToWide(args.text).c_str(), ToWide(args.caption).c_str(), flags)) {
    case IDOK:
      return MessageResult::Ok;
    case IDYES:
      return MessageResult::Yes;
    case IDNO:
      return MessageResult::No;
    default:
      return args.buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel;
  }
}

std::optional<std::string> Win32Dialogs::ShowOpenDialog(const OpenDialogArgs& args) {
  return ShowFileDialog(args, false, nullptr);
}

std::optional<std::string> Win32Dialogs::ShowSaveDialog(const SaveDialogArgs& args,
                                                        int* filter_index) {
  return ShowFileDialog(args, true, filter_index);
}

std::optional<std::string> Win32Dialogs::ShowFileDialog(const FileDialogArgs& args, bool save,
                                                        int* filter_index) {
  const std::wstring filter = FilterBuffer(args.filter);
  const std::wstring title = ToWide(args.title);
  const std::wstring default_extension = ToWide(args.default_extension);
  std::vector<wchar_t> file(32768, L'\0');
  ToWide(args.file_name).copy(file.data(), file.size() - 1);

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = Owner();
  dialog.lpstrFilter = args.filter.empty() ? nullptr : filter.data();
  dialog.nFilterIndex = static_cast<DWORD>(args.filter_index > 0 ? args.filter_index : 1);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.lpstrDefExt = default_extension.empty() ? nullptr : default_extension.c_str();
  dialog.Flags = FileDialogFlags(args.options);

  BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!chosen) return std::nullopt;
  if (filter_index) *filter_index = static_cast<int>(dialog.nFilterIndex);
  return FromWide(file.data());
}

void Win32Dialogs::ShowFindDialog(FindDialogEvents events) {
  find_events_ = std::move(events);
  if (find_window_) {
    BringWindowToTop(find_window_);
    SetFocus(find_window_);
    return;
  }
  HWND owner = Owner();
  if (!owner) return;

  find_ = {};
  find_.lStructSize = sizeof find_;
  find_.hwndOwner = owner;
  find_.Flags = (find_flags_ & FR_MATCHCASE) | FR_DOWN | FR_HIDEWHOLEWORD | FR_HIDEUPDOWN;
  find_.lpstrFindWhat = find_text_;
  // Its length in characters: read as bytes, it is only shorter.
  find_.wFindWhatLen = sizeof find_text_ / sizeof find_text_[0];
  // The dialog reports to its owner: a subclass of the owner catches that.
  SetWindowSubclass(owner, FindOwnerProc, kFindSubclassId, reinterpret_cast<DWORD_PTR>(this));
  find_owner_ = owner;
  find_window_ = FindTextW(&find_);
  if (!find_window_) ForgetFindDialog();
}

void Win32Dialogs::CloseFindDialog() {
  if (!find_window_) return;
  // The dialog reports its end to the owner before it goes.
  SendMessageW(find_window_, WM_COMMAND, IDCANCEL, 0);
  if (find_window_) {
    DestroyWindow(find_window_);
    ForgetFindDialog();
    if (find_events_.on_close) RunGuarded(find_events_.on_close);
  }
}

bool Win32Dialogs::PreTranslateMessage(MSG* message) {
  return find_window_ && IsDialogMessageW(find_window_, message);
}

LRESULT CALLBACK Win32Dialogs::FindOwnerProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                             UINT_PTR, DWORD_PTR self) {
  if (message == FindMessage() && lparam) {
    reinterpret_cast<Win32Dialogs*>(self)->OnFindMessage(
        *reinterpret_cast<const FINDREPLACEW*>(lparam));
    return 0;
  }
  // The owner's end takes the dialog with it, without a report.
  if (message == WM_NCDESTROY) reinterpret_cast<Win32Dialogs*>(self)->ForgetFindDialog();
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

void Win32Dialogs::OnFindMessage(const FINDREPLACEW& find) {
  find_flags_ = find.Flags & FR_MATCHCASE;
  if (find.Flags & FR_DIALOGTERM) {
    ForgetFindDialog();
    std::function<void()> on_close = find_events_.on_close;
    if (on_close) RunGuarded(on_close);
  } else if (find.Flags & FR_FINDNEXT) {
    const std::string text = FromWide(find.lpstrFindWhat);
    bool match_case = (find.Flags & FR_MATCHCASE) != 0;
    auto on_find = find_events_.on_find;
    if (on_find) RunGuarded([&] { on_find(text, match_case); });
  }
}

void Win32Dialogs::ForgetFindDialog() {
  if (find_owner_ && IsWindow(find_owner_))
    RemoveWindowSubclass(find_owner_, FindOwnerProc, kFindSubclassId);
  find_owner_ = nullptr;
  find_window_ = nullptr;
}

// Built on the first call and destroyed at program exit.
Win32Dialogs& SystemDialogs() {
  static Win32Dialogs dialogs;
  return dialogs;
}

}  // namespace tarvolin::ui
