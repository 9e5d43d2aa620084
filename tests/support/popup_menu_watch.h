// Notes that a pop-up menu opened on this thread and closes it again at
// once, so that no test waits in the menu's modal loop. One watch at a time.
#pragma once

#include <windows.h>

namespace tarvolin::testing {

class PopupMenuWatch {
 public:
  PopupMenuWatch() {
    opened_ = false;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
  }
  ~PopupMenuWatch() { UnhookWindowsHookEx(hook_); }
  PopupMenuWatch(const PopupMenuWatch&) = delete;
  PopupMenuWatch& operator=(const PopupMenuWatch&) = delete;

  // Whether a menu opened since the watch began or since the last Reset.
  bool Opened() const { return opened_; }
  void Reset() { opened_ = false; }

 private:
  static void CALLBACK EndSoon(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wparam, LPARAM lparam) {
    auto* call = reinterpret_cast<CWPSTRUCT*>(lparam);
    if (code >= 0 && call->message == WM_INITMENUPOPUP && call->wParam != 0) {
      opened_ = true;
      SetTimer(nullptr, 0, 10, EndSoon);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static inline bool opened_ = false;
  HHOOK hook_ = nullptr;
};

}  // namespace tarvolin::testing
