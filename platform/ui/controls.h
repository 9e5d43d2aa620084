// The simple controls of the forms: panels, group boxes, labels, buttons,
// check boxes and radio buttons. Every control is created with the shared
// form font, from a struct of its kind's arguments (parent first, then the
// text and the bounds where it has them, then its options):
//   id3v1_check_.Create({.parent = group, .text = "ID3v1 Tag", .bounds = {8, 16, 90, 17}});
// A control that cannot be created throws WindowError.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/ui/glyphs.h"
#include "platform/ui/window.h"

namespace tarvolin::ui {

// "Tahoma" 8 points (height -11), the font of every form and control.
HFONT DefaultFont();
// The same face in bold.
HFONT BoldFont();

// Base of the controls: creation with the form font.
class Control : public Window {
 public:
  ~Control() override;
  void SetBold(bool bold);
  bool Bold() const { return bold_; }
  // The text of the tooltip shown while the pointer rests on the control;
  // an empty text shows none.
  void SetHint(const std::string& hint);
  const std::string& Hint() const { return hint_; }
  // The text the shared tooltip holds for this control (what the user sees).
  std::string ShownHint() const;
  // The text the tooltip shows on screen for this control right now, or
  // empty when it shows none.
  std::string VisibleHint() const;

 protected:
  virtual void FontChanged() {}
  // CreateNative and CreateOwn for a visible child with the current font.
  void CreateControl(WindowArgs args);
  void CreateOwnControl(WindowArgs args);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  HFONT CurrentFont() const { return bold_ ? BoldFont() : DefaultFont(); }

 private:
  bool bold_ = false;
  std::string hint_;
};

enum class Bevel { None, Lowered };

struct PanelArgs {
  HWND parent = nullptr;
  Rect bounds{};
  Bevel bevel = Bevel::None;
};

// A container with an optional lowered bevel and a caption drawn at its left
// edge, vertically centred. Holds child controls and reflects their
// notifications to them.
class Panel : public Control {
 public:
  void Create(const PanelArgs& args);
  std::function<void()> OnClick;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
};

// A framed group with a caption; holds child controls. It fills its own
// background: the system's group box paints only its frame, and the page
// under it leaves the group's area alone (it clips its children), so
// without it a page brought to the front would show the old page there.
struct GroupBoxArgs {
  HWND parent = nullptr;
  std::string text{};
  Rect bounds{};
};

class GroupBox : public Control {
 public:
  void Create(const GroupBoxArgs& args);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
};

// Static text. Lines are separated by CR (CRLF and LF break too). With
// auto-size on, the label takes the size of its text whenever the text or
// the font changes.
struct LabelArgs {
  HWND parent = nullptr;
  std::string text{};
  int left = 0;
  int top = 0;
  bool auto_size = true;  // off: 10 x 13 pixels until sized
};

class Label : public Control {
 public:
  void Create(const LabelArgs& args);
  // The same as SetText.
  void SetCaption(const std::string& text);
  const std::string& Caption() const { return caption_; }
  void SetAutoSize(bool auto_size);
  void SetLeft(int left);

 protected:
  void FontChanged() override { FitToText(); }
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void FitToText();
  std::string caption_;
  bool auto_size_ = true;
};

// A push button; flat draws it without the raised edge.
struct ButtonArgs {
  HWND parent = nullptr;
  std::string text{};
  Rect bounds{};
  bool flat = false;
};

class Button : public Control {
 public:
  void Create(const ButtonArgs& args);
  // Runs the click reaction as a click of the user would.
  void Click();
  std::function<void()> OnClick;

 protected:
  bool OnCommand(WORD code) override;
};

// A button that a click does not give the focus: the control that has it
// keeps it. Tab reaches it as any other button.
// It may carry a small picture: alone (a player symbol) or left of its
// caption.
class SpeedButton : public Button {
 public:
  ~SpeedButton() override;
  // Shows the symbol instead of the caption.
  void SetGlyph(Glyph glyph);
  Glyph GetGlyph() const { return glyph_; }
  // Shows the icon left of the caption; the button takes it over and
  // destroys it. A null icon shows none.
  void SetIcon(HICON icon);
  bool HasPicture() const { return icon_ != nullptr; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  Glyph glyph_ = Glyph::None;
  HICON icon_ = nullptr;
  bool clicking_ = false;  // within a mouse button's press
};

// A check box. OnClick runs when the user clicks it and when the program
// changes its state; setting the state it already has runs nothing.
struct CheckBoxArgs {
  HWND parent = nullptr;
  std::string text{};
  Rect bounds{};
};

class CheckBox : public Control {
 public:
  void Create(const CheckBoxArgs& args);
  bool Checked() const;
  virtual void SetChecked(bool checked);
  std::function<void()> OnClick;

 protected:
  bool OnCommand(WORD code) override;
  void CreateButton(DWORD style, const CheckBoxArgs& args);
  void SetState(bool checked);
};

// A radio button; first_in_group starts a new group. Checking one unchecks
// the others of its group, each running its own reaction when its state
// changes.
struct RadioButtonArgs {
  HWND parent = nullptr;
  std::string text{};
  Rect bounds{};
  bool first_in_group = false;
};

class RadioButton : public CheckBox {
 public:
  void Create(const RadioButtonArgs& args);
  void SetChecked(bool checked) override;

 protected:
  bool OnCommand(WORD code) override;

 private:
  void UncheckOthers();
};

}  // namespace tarvolin::ui
