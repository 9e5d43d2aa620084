// Edit boxes: one line (with a maximum length and an optional forced lower
// case) and the multi-line memo.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/controls.h"

namespace tarvolin::ui {

struct EditArgs {
  HWND parent = nullptr;
  Rect bounds{};
  int max_length = 0;  // 0: no limit
  bool lower_case = false;
  bool read_only = false;
};

class Edit : public Control {
 public:
  void Create(const EditArgs& args);
  // Limits what the user can type, in characters (the bytes a character
  // takes in the program's text, or its UTF-16 units, do not count); a text
  // set by the program is kept whole.
  void SetMaxLength(int max_length);
  int MaxLength() const { return max_length_; }
  void SetReadOnly(bool read_only);
  bool ReadOnly() const;
  bool LowerCase() const { return lower_case_; }
  // Runs on every change of the text, typed or set by the program.
  std::function<void()> OnChange;

 protected:
  void CreateEdit(DWORD style, const EditArgs& args);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnCommand(WORD code) override;

 private:
  // Cuts what the user's last change put in to the room max_length leaves.
  // Returns whether it cut.
  bool KeepToMaxLength();

  int max_length_ = 0;
  bool lower_case_ = false;
  bool setting_text_ = false;
  std::u16string shown_;  // the text before the user's change
};

// A multi-line edit box with a vertical scroll bar.
class Memo : public Edit {
 public:
  void Create(const EditArgs& args);
};

}  // namespace tarvolin::ui
