// Waiting, in a test, for a file list whose owner fills it from the message
// loop (the Browser page lists a folder read on a worker): the messages are
// run, as the program's loop runs them, until the list is complete.
#pragma once

#include <windows.h>

#include "platform/ui/file_list.h"

namespace tarvolin {

// Runs the thread's messages until list is complete; false when it is not
// after timeout_ms (a listing that never ends).
inline bool WaitUntilFilled(const ui::FileList& list, DWORD timeout_ms = 20000) {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  while (list.Filling()) {
    if (GetTickCount64() >= deadline) return false;
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    } else {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  return true;
}

}  // namespace tarvolin
