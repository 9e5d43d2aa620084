// The two ways a generated text file fails to be written, checked alike for
// each writer: a folder that does not exist, and a disk that fills up after
// some bytes (by fault injection: a disk cannot be made full on demand).
// Each must end with the standard error box and no file left behind.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/win32_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin::testing {

// run: the command to its end, its save dialog answered with the file name
// queued here; file_name: the name to write in folder; fail_after: the bytes
// the full disk still takes.
inline void ExpectWriteFailuresReported(ui::ScriptedDialogs& dialogs, const TempFolder& folder,
                                        const std::string& file_name, size_t fail_after,
                                        const std::function<void()>& run) {
  const struct {
    const char* what;
    std::string file;
    size_t fail_after;  // 0: no injected fault
    unsigned long error;
  } cases[] = {
      {"a folder that does not exist", folder / ("missing\\" + file_name), 0, ERROR_PATH_NOT_FOUND},
      {"the disk full part-way", folder / file_name, fail_after, ERROR_DISK_FULL},
  };
  const size_t asked_before = dialogs.Messages().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.ChooseSave(c.file);
    dialogs.AnswerMessage(ui::MessageResult::Ok);
    FaultyFileSystem faults(WindowsFiles());
    if (c.fail_after)
      faults.Inject({FaultOp::kWrite, 0, c.fail_after, SystemErrorText(ERROR_DISK_FULL)});
    ScopedFileSystem scoped_files(faults);
    run();
    EXPECT_EQ(TempFolder::Read(c.file), "<missing>");
    ASSERT_FALSE(dialogs.Messages().empty());
    EXPECT_EQ(dialogs.Messages().back(),
              (ui::MessageBoxArgs{WithFullStop(SystemErrorText(c.error)), AppTitle,
                                  ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  }
  EXPECT_EQ(dialogs.Messages().size(), asked_before + 2);
}

}  // namespace tarvolin::testing
