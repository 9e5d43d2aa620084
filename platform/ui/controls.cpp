/*
 * Builds the simple controls on the Window base and turns their messages into callbacks and state
 * changes. Creation goes through CreateControl for system classes or CreateOwnControl for the two
 * classes painted here, and then applies the current font. A click arrives in OnCommand, while a
 * change by the program goes through SetChecked; both end in OnClick. The controls share one
 * tooltip window and two fonts, and hint_ records whether a control is registered with that
 * tooltip.
 */
#include "platform/ui/controls.h"

#include <commctrl.h>

#include "platform/win32_font.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {

namespace {

// Lone CRs become CRLF, so that DrawText breaks the line there.
std::string WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // The look ahead leaves an existing CRLF alone: "a\rb" becomes "a\r\nb", "a\r\nb" stays as it
    // is, and a CR at the very end gets its LF too.
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

// One tooltip serves the hints of all controls; each control is a tool of
// it, identified by its window handle.
HWND HintWindow() {
  // Created on the first call and kept for later ones. TTS_NOPREFIX keeps an ampersand in a hint
  // visible instead of treating it as a shortcut mark.
  static HWND tooltip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr);
  return tooltip;
}

// The text is borrowed, so it must outlive the message the tool is sent with. TTF_SUBCLASS lets
// the tooltip watch the control's mouse messages itself. Parent and control handle together
// identify the tool, so adding, updating and deleting must use the same pair.
TTTOOLINFOW HintTool(HWND control, wchar_t* text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text;
  return tool;
}

}  // namespace

// Made once and shared by the controls that are not bold, so no control may delete it; the same
// holds for the bold font.
HFONT DefaultFont() {
  static HFONT font = MakeTahomaFont(FW_NORMAL);
  return font;
}

HFONT BoldFont() {
  static HFONT font = MakeTahomaFont(FW_BOLD);
  return font;
}

void Control::CreateControl(WindowArgs args) {
  args.style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  CreateNative(args);
  SetFont(CurrentFont());
}

void Control::CreateOwnControl(WindowArgs args) {
  args.style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  CreateOwn(args);
  SetFont(CurrentFont());
}

Control::~Control() {
  // Covers an object destroyed while its window still exists. After WM_DESTROY hint_ is already
  // empty, so the tool is not removed twice.
  if (!hint_.empty() && Handle()) SetHint("");
}

LRESULT Control::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // The tooltip's tool goes with the window, while its parent still
  // identifies it.
  if (message == WM_DESTROY && !hint_.empty()) SetHint("");
  return Window::HandleMessage(message, wparam, lparam);
}

// Compares the old hint with the new one: "" to "A" adds the tool, "A" to "B" updates it, "A" to
// "" deletes it, and "" to "" sends nothing.
void Control::SetHint(const std::string& hint) {
  HWND tooltip = HintWindow();
  std::wstring text = ToWide(hint);
  TTTOOLINFOW tool = HintTool(Handle(), text.data());
  // A tool that stays gets its new text in place: deleting and adding it
  // again, as a hint rebuilt on every mouse move would, makes the tooltip
  // forget that the pointer rests on the control, and it never shows.
  if (!hint_.empty() && !hint.empty())
    SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  else if (!hint_.empty())
    SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  else if (!hint.empty())
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Stored last, because the choice above depends on the previous hint.
  hint_ = hint;
}

std::string Control::ShownHint() const {
  if (hint_.empty()) return "";
  // The message takes the buffer's size.
  wchar_t buffer[1024] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // The lookup needs the same parent and handle that HintTool registered.
  tool.hwnd = GetParent(Handle());
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = buffer;
  SendMessageW(HintWindow(), TTM_GETTEXTW, sizeof(buffer) / sizeof(buffer[0]),
               reinterpret_cast<LPARAM>(&tool));
  return FromWide(buffer);
}

std::string Control::VisibleHint() const {
  HWND tooltip = HintWindow();
  if (hint_.empty() || !IsWindowVisible(tooltip)) return "";
  wchar_t buffer[1024] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.lpszText = buffer;
  // The tooltip is shared, so its being visible is not enough: its current tool must also be this
  // control.
  if (!SendMessageW(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) ||
      tool.uId != reinterpret_cast<UINT_PTR>(Handle()))
    return "";
  return FromWide(buffer);
}

void Control::SetBold(bool bold) {
  // Set before the calls below, since CurrentFont reads it; FontChanged then lets a label measure
  // itself again.
  bold_ = bold;
  SetFont(CurrentFont());
  FontChanged();
}

// Panel

void Panel::Create(const PanelArgs& args) {
  CreateOwnControl({.class_name = "TarvolinPanel",
                    .style = WS_CLIPCHILDREN,
                    .ex_style = args.bevel == Bevel::Lowered ? WS_EX_STATICEDGE : 0u,
                    .parent = args.parent,
                    .bounds = args.bounds});
}

LRESULT Panel::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETFONT:  // the caption is drawn with the bold flag's font
      return 0;
    case WM_SETTEXT: {
      // The new text is stored first, as painting reads it back through Text. The repaint erases
      // the background, or the old caption would show through the transparent text.
      LRESULT result = Default(message, wparam, lparam);
      InvalidateRect(Handle(), nullptr, TRUE);
      return result;
    }
    case WM_LBUTTONUP:
      if (OnClick) OnClick();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Needed even for an empty caption: without BeginPaint the area stays invalid and WM_PAINT
      // keeps coming.
      HDC dc = BeginPaint(Handle(), &paint);
      const std::wstring text = ToWide(Text());
      if (!text.empty()) {
        RECT r{};
        GetClientRect(Handle(), &r);
        r.left += 4;
        HGDIOBJ old = SelectObject(dc, CurrentFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        // DT_VCENTER takes effect only together with DT_SINGLELINE.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
      }
      EndPaint(Handle(), &paint);
      return 0;
    }
  }
  return Control::HandleMessage(message, wparam, lparam);
}

// GroupBox

void GroupBox::Create(const GroupBoxArgs& args) {
  CreateControl({.class_name = "BUTTON",
                 .style = BS_GROUPBOX,
                 .parent = args.parent,
                 .text = args.text,
                 .bounds = args.bounds});
}

LRESULT GroupBox::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_ERASEBKGND) {
    RECT r{};
    GetClientRect(Handle(), &r);
    FillRect(reinterpret_cast<HDC>(wparam), &r, GetSysColorBrush(COLOR_BTNFACE));
    // A nonzero answer tells Windows that the background is already erased.
    return 1;
  }
  return Control::HandleMessage(message, wparam, lparam);
}

// Label

void Label::Create(const LabelArgs& args) {
  auto_size_ = args.auto_size;
  CreateOwnControl({.class_name = "TarvolinLabel",
                    .parent = args.parent,
                    .bounds = {args.left, args.top, 10, 13}});
  // Set after creation because the resulting WM_SETTEXT fills caption_ and sizes the label, which
  // needs the window and auto_size_ in place.
  SetCaption(args.text);
}

void Label::SetCaption(const std::string& text) { SetText(text); }

void Label::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  // Turning auto-size on measures at once; turning it off keeps the present size.
  FitToText();
}

void Label::SetLeft(int left) {
  RECT r = Bounds();
  SetBounds(left, r.top, r.right - r.left, r.bottom - r.top);
}

void Label::FitToText() {
  if (!auto_size_ || !Handle()) return;
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, CurrentFont());
  // Font and line breaks must match those used in WM_PAINT, or the measured size would not fit the
  // drawn text.
  std::wstring text = ToWide(WithLineBreaks(caption_));
  RECT r{0, 0, 0, 0};
  // A space gives an empty label the height of one line instead of zero.
  if (text.empty()) text = L" ";
  // DT_CALCRECT draws nothing and only extends the rectangle to the text's size.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  RECT bounds = Bounds();
  SetBounds(bounds.left, bounds.top, r.right - r.left, r.bottom - r.top);
}

LRESULT Label::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    RECT r{};
    GetClientRect(Handle(), &r);
    HGDIOBJ old = SelectObject(dc, CurrentFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::wstring text = ToWide(WithLineBreaks(caption_));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(Handle(), &paint);
    return 0;
  }
  if (message == WM_SETTEXT) {
    // Set through SetCaption or SetText alike.
    caption_ = FromWide(reinterpret_cast<const wchar_t*>(lparam));
    LRESULT result = Control::HandleMessage(message, wparam, lparam);
    // Measures caption_, so it must follow the assignment above. The repaint after it is still
    // needed when the new text has the same size as the old.
    FitToText();
    InvalidateRect(Handle(), nullptr, TRUE);
    return result;
  }
  // Painting and measuring select CurrentFont themselves, so the font sent here is not kept.
  if (message == WM_SETFONT) return 0;
  return Control::HandleMessage(message, wparam, lparam);
}

// Button

void Button::Create(const ButtonArgs& args) {
  CreateControl({.class_name = "BUTTON",
                 .style = BS_PUSHBUTTON | (args.flat ? BS_FLAT : 0u) | WS_TABSTOP,
                 .parent = args.parent,
                 .text = args.text,
                 .bounds = args.bounds});
}

void Button::Click() {
  if (OnClick) OnClick();
}

bool Button::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}

SpeedButton::~SpeedButton() {
  if (icon_) DestroyIcon(icon_);
}

// The button takes the new icon before the old one is destroyed, so it never shows a dead handle.
// The icon passed must not be the one already held, since that one is destroyed here.
void SpeedButton::SetIcon(HICON icon) {
  SendMessageW(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  if (icon_) DestroyIcon(icon_);
  icon_ = icon;
}

void SpeedButton::SetGlyph(Glyph glyph) {
  glyph_ = glyph;
  // The caption is cleared for Glyph::None too, so a caller going back to text must set it again.
  SetText("");
  // The picture alone, centred on the face.
  LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  // BS_ICON makes the button show its image without text; the other style bits are kept.
  style = glyph == Glyph::None ? style & ~BS_ICON : style | BS_ICON;
  SetWindowLongPtrW(Handle(), GWL_STYLE, style);
  SetIcon(MakeGlyphIcon(glyph));
}

LRESULT SpeedButton::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // A click presses the button without moving the focus to it; Tab (any
  // focus that no mouse button gives) still reaches it.
  if (message == WM_SETFOCUS && clicking_) {
    // For WM_SETFOCUS, wparam is the window that lost the focus; it is null when no window of this
    // thread had it, and then nothing is given back.
    HWND previous = reinterpret_cast<HWND>(wparam);
    if (previous && IsWindow(previous)) SetFocus(previous);
    return 0;
  }
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The system button takes the focus while it handles the press, so WM_SETFOCUS arrives inside
    // the call below and finds the flag set. The second press of a quick pair comes as
    // WM_LBUTTONDBLCLK and needs the same.
    clicking_ = true;
    const LRESULT result = Button::HandleMessage(message, wparam, lparam);
    clicking_ = false;
    return result;
  }
  return Button::HandleMessage(message, wparam, lparam);
}

// CheckBox

void CheckBox::CreateButton(DWORD style, const CheckBoxArgs& args) {
  CreateControl({.class_name = "BUTTON",
                 .style = style | WS_TABSTOP,
                 .parent = args.parent,
                 .text = args.text,
                 .bounds = args.bounds});
}

void CheckBox::Create(const CheckBoxArgs& args) { CreateButton(BS_AUTOCHECKBOX, args); }

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// BM_SETCHECK sends no BN_CLICKED, so this runs no callback; SetChecked does that itself.
void CheckBox::SetState(bool checked) {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::SetChecked(bool checked) {
  if (Checked() == checked) return;
  SetState(checked);
  if (OnClick) OnClick();
}

bool CheckBox::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  // The automatic style has already toggled the box, so the handler reads the new state from
  // Checked.
  if (OnClick) OnClick();
  return true;
}

// RadioButton

void RadioButton::Create(const RadioButtonArgs& args) {
  // Plain radio buttons: the group is kept by this class, so that a change
  // made by the program unchecks the others too.
  CreateButton(BS_RADIOBUTTON | (args.first_in_group ? WS_GROUP : 0u),
               {.parent = args.parent, .text = args.text, .bounds = args.bounds});
}

// Walks back through the siblings to the one with WS_GROUP, then forward until the next one with
// it. With A (group start), B, C and D (group start), checking C goes back to A, unchecks A and B
// and stops at D.
void RadioButton::UncheckOthers() {
  HWND self = Handle();
  HWND first = self;
  while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    // Without a group start in front, the first sibling counts as one.
    if (!previous) break;
    first = previous;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP)) break;
    if (h == self) continue;
    // Siblings of other kinds give null and are passed over. Unchecking does not call
    // UncheckOthers again, so the walk does not recurse.
    if (auto* other = dynamic_cast<RadioButton*>(FromHandle(h))) other->SetChecked(false);
  }
}

void RadioButton::SetChecked(bool checked) {
  if (Checked() == checked) return;
  // The own state changes first, then the others, then the own callback runs. When B replaces A,
  // A's OnClick runs first and already finds B checked; B's OnClick then finds A unchecked.
  SetState(checked);
  if (checked) UncheckOthers();
  if (OnClick) OnClick();
}

// BS_RADIOBUTTON does not check itself on a click, unlike the automatic check box, so the state is
// set here.
bool RadioButton::OnCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  // A click on a checked radio button changes nothing.
  SetChecked(true);
  return true;
}

}  // namespace tarvolin::ui
