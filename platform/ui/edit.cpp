#include "platform/ui/edit.h"

#include <string>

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

void Edit::SetMaxLength(int max_length) {
  max_length_ = max_length > 0 ? max_length : 0;
  SendMessageA(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(max_length_), 0);
}

void Edit::SetReadOnly(bool read_only) {
  SendMessageA(Handle(), EM_SETREADONLY, read_only ? TRUE : FALSE, 0);
}

bool Edit::ReadOnly() const { return GetWindowLongA(Handle(), GWL_STYLE) & ES_READONLY; }

LRESULT Edit::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETTEXT) {
    // ES_LOWERCASE lowers typed characters; a text set by the program is
    // lowered here as well. The change event runs once, whatever the edit
    // control itself reports for a set text. A Unicode edit control (the
    // common controls' own) gets the text as UTF-16 even when set with the
    // ANSI function.
    LRESULT result;
    setting_text_ = true;
    if (IsWindowUnicode(Handle())) {
      std::wstring text = lparam ? reinterpret_cast<const wchar_t*>(lparam) : L"";
      if (lower_case_ && !text.empty())
        CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
      result = Default(message, wparam, reinterpret_cast<LPARAM>(text.c_str()));
    } else {
      std::string text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      if (lower_case_ && !text.empty())
        CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
      result = Default(message, wparam, reinterpret_cast<LPARAM>(text.c_str()));
    }
    setting_text_ = false;
    if (OnChange) OnChange();
    return result;
  }
  return Control::HandleMessage(message, wparam, lparam);
}

bool Edit::OnCommand(WORD code) {
  if (code != EN_CHANGE) return false;
  if (!setting_text_ && OnChange) OnChange();
  return true;
}

void Memo::Create(const EditArgs& args) {
  CreateEdit(ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, args);
}

}  // namespace tarvolin::ui
