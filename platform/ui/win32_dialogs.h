// The system's message boxes and common dialogs (MessageBoxA,
// GetOpenFileNameA, GetSaveFileNameA, FindTextA).
#pragma once

#include <windows.h>
// After windows.h, whose types it needs.
#include <commdlg.h>

#include <string>

#include "platform/ui/dialogs.h"

namespace tarvolin::ui {

class Win32Dialogs : public DialogService {
 public:
  Win32Dialogs() = default;
  ~Win32Dialogs() override;
  Win32Dialogs(const Win32Dialogs&) = delete;
  Win32Dialogs& operator=(const Win32Dialogs&) = delete;

  // The window that owns every dialog (the main window). Without one the
  // thread's active window owns them.
  void SetOwner(HWND owner) { owner_ = owner; }

  MessageResult ShowMessage(const MessageBoxArgs& args) override;
  std::optional<std::string> ShowOpenDialog(const OpenDialogArgs& args) override;
  std::optional<std::string> ShowSaveDialog(const SaveDialogArgs& args,
                                            int* filter_index = nullptr) override;
  void ShowFindDialog(FindDialogEvents events) override;
  void CloseFindDialog() override;
  bool FindDialogOpen() const override { return find_window_ != nullptr; }

  // The find dialog's window while it is open.
  HWND FindWindowHandle() const { return find_window_; }
  // For the message loop: lets the modeless find dialog handle its keys
  // (Tab, Enter, Esc). True when the message was taken.
  bool PreTranslateMessage(MSG* message);

 private:
  HWND Owner() const;
  std::optional<std::string> ShowFileDialog(const FileDialogArgs& args, bool save,
                                            int* filter_index);
  static LRESULT CALLBACK FindOwnerProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  void OnFindMessage(const FINDREPLACEW& find);
  void ForgetFindDialog();

  HWND owner_ = nullptr;
  // The find dialog keeps these while it is open, and its text and
  // match-case box between openings.
  FINDREPLACEW find_ = {};
  wchar_t find_text_[256] = {};
  DWORD find_flags_ = FR_DOWN;
  HWND find_window_ = nullptr;
  HWND find_owner_ = nullptr;
  FindDialogEvents find_events_;
};

// The program's dialogs, those that Dialogs() gives unless a test replaced
// them.
Win32Dialogs& SystemDialogs();

}  // namespace tarvolin::ui
