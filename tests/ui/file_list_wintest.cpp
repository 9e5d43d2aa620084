/*
 * Checks the file list control as a real window: captions, view style, selection, renaming in
 * place and mouse events. A fixture makes a hidden parent and the list inside it anew for each
 * test and records what the list reports through OnEdited. The tests drive the control by its own
 * methods and by the window messages that user input would cause, then compare the recorded events
 * with what the list holds. Some also ask the native list view directly, so that the wrapper's
 * answers are not the sole evidence.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/file_list.h"
#include "platform/win32_wide.h"

namespace tarvolin::ui {
namespace {

class Host : public Window {
 public:
  Host() {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    CreateOwn({.class_name = "TarvolinFileListTestHost",
               .style = WS_OVERLAPPEDWINDOW,
               .bounds = {0, 0, 640, 480}});
  }
};

// One OnEdited call with its arguments copied, so a test can examine them after the edit has
// ended.
struct Edit {
  int index;
  std::string old_caption;
  std::string new_text;
};

class FileListTest : public ::testing::Test {
 protected:
  FileListTest() {
    list.Create({.parent = host.Handle(), .bounds = {0, 0, 300, 200}});
    list.OnEdited = [this](int index, const std::string& old_caption, const std::string& text) {
      edits.push_back({index, old_caption, text});
    };
  }

  // Appends to what the list already holds, so a test that wants a fresh listing calls Clear
  // first.
  void Fill(const std::vector<std::string>& captions) {
    list.BeginUpdate();
    for (const std::string& caption : captions) list.Add(caption);
    list.EndUpdate();
  }
  // Reads the items back in index order, so one comparison checks their number, order and text
  // together.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < list.Count(); ++i) captions.push_back(list.Caption(i));
    return captions;
  }
  // Edits an item's caption in place as the user does: the edit box, the
  // typed text, Enter (or Esc).
  void EditInPlace(int index, const std::string& text, UINT key = VK_RETURN) {
    // The list view must have the focus before it is asked to edit a label.
    list.Focus();
    HWND edit = reinterpret_cast<HWND>(SendMessageA(list.Handle(), LVM_EDITLABELA, index, 0));
    // A failure here leaves just this helper and the test runs on, so callers still check edits or
    // the caption themselves.
    ASSERT_NE(edit, nullptr);
    SetWindowTextW(edit, ToWide(text).c_str());
    SendMessageA(edit, WM_KEYDOWN, key, 1);
    SendMessageA(edit, WM_CHAR, key == VK_RETURN ? '\r' : 27, 1);
    // The high bits say that the key was down and is now released; the low 1 is the repeat count.
    SendMessageA(edit, WM_KEYUP, key, 0xC0000001);
  }

  // Declared before the list, so it exists when the list is created in it and is destroyed after
  // it.
  Host host;
  FileList list;
  std::vector<Edit> edits;
};

TEST_F(FileListTest, AddsAndClearsItemsWithIconZero) {
  Fill({"a.mp3", "B.mp3", "x.MP3"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a.mp3", "B.mp3", "x.MP3"}));
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.IconOf(i), 0);
  HIMAGELIST images = ListView_GetImageList(list.Handle(), LVSIL_SMALL);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(images), 1);

  // A long caption comes back whole.
  std::string long_name(700, 'n');
  list.Add(long_name);
  EXPECT_EQ(list.Caption(3), long_name);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  Fill({"c.mp3"});
  EXPECT_EQ(Captions(), (std::vector<std::string>{"c.mp3"}));
}

// Captions whose characters take several bytes come back whole, also where
// the list's first buffer ends inside a character; a typed one is reported
// as typed.
TEST_F(FileListTest, CaptionsOfSeveralBytesACharacterComeBackWhole) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  std::vector<std::string> captions;
  // A buffer of MAX_PATH (260) bytes has room for 259 and the NUL: 86 of these characters take
  // 258, and the 87th would be split after its first byte.
  for (int length : {1, 84, 85, 86, 87, 90, 200})  // three bytes each: 3, ..., 258, ..., 600
    captions.push_back(TextFromUtf16(std::u16string(static_cast<size_t>(length), u'\u97F3')));
  // Here 129 characters take 258 bytes and the 130th would be split in half.
  for (int length : {128, 129, 130})  // two bytes each, about MAX_PATH
    captions.push_back(TextFromUtf16(std::u16string(static_cast<size_t>(length), u'\u0416')));
  // Mixed widths: 70 + 8 + 94 = 172 bytes, but 121 UTF-16 units, as each character beyond U+FFFF
  // takes two.
  captions.push_back(TextFromUtf16(std::u16string(70, u'x') + u"\U0001F3B5\U0001F3B5" +
                                   std::u16string(47, u'\u0416')));
  Fill(captions);
  EXPECT_EQ(Captions(), captions);

  const std::string typed = TextFromUtf16(u"\u041A\u0438\u043D\u043E \u65E5\u672C.mp3");
  EditInPlace(0, typed);
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].old_caption, captions[0]);
  EXPECT_EQ(edits[0].new_text, typed);
  EXPECT_EQ(list.Caption(0), typed);
}

TEST_F(FileListTest, ViewStyleSwitchesAndHolds) {
  EXPECT_EQ(list.GetViewStyle(), FileList::ViewStyle::kList);
  list.SetViewStyle(FileList::ViewStyle::kSmallIcons);
  EXPECT_EQ(list.GetViewStyle(), FileList::ViewStyle::kSmallIcons);
  EXPECT_EQ(GetWindowLongA(list.Handle(), GWL_STYLE) & LVS_TYPEMASK, LVS_SMALLICON);
  // Listing another folder keeps the choice.
  list.Clear();
  Fill({"a.mp3", "b.mp3"});
  EXPECT_EQ(list.GetViewStyle(), FileList::ViewStyle::kSmallIcons);
  list.SetViewStyle(FileList::ViewStyle::kList);
  EXPECT_EQ(GetWindowLongA(list.Handle(), GWL_STYLE) & LVS_TYPEMASK, LVS_LIST);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
}

TEST_F(FileListTest, SeveralItemsCanBeSelected) {
  Fill({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
  EXPECT_TRUE(list.SelectedIndexes().empty());
  // Selected in falling order on purpose: the indexes must come back ascending, and a later
  // selection must not undo an earlier one.
  list.SetSelected(3, true);
  list.SetSelected(1, true);
  EXPECT_EQ(list.SelectedIndexes(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(GetWindowLongA(list.Handle(), GWL_STYLE) & LVS_SINGLESEL);
  list.SetSelected(0, true);
  EXPECT_EQ(list.SelectedIndexes(), (std::vector<int>{0, 1, 3}));
  list.SetSelected(3, false);
  EXPECT_EQ(list.SelectedIndexes(), (std::vector<int>{0, 1}));
}

TEST_F(FileListTest, InPlaceEditReportsOldAndNewTextAndKeepsTheNewText) {
  Fill({"a.mp3", "b.mp3"});
  EditInPlace(1, "renamed.mp3");
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].index, 1);
  EXPECT_EQ(edits[0].old_caption, "b.mp3");
  EXPECT_EQ(edits[0].new_text, "renamed.mp3");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"a.mp3", "renamed.mp3"}));

  // Esc cancels: no event, the caption stays.
  EditInPlace(0, "other.mp3", VK_ESCAPE);
  // Still the one event from the first edit.
  EXPECT_EQ(edits.size(), 1u);
  EXPECT_EQ(list.Caption(0), "a.mp3");
}

TEST_F(FileListTest, TheTypedTextStandsWhateverTheHandlerDoes) {
  Fill({"a.mp3", "b.mp3"});
  std::vector<std::string> errors;
  // The handler refers to the local errors, so it is taken off again before the test ends.
  SetUnhandledErrorHandler([&](const std::exception& e) { errors.push_back(e.what()); });
  // Replaces the fixture's recorder. This handler interferes twice, writing its own caption and
  // then throwing; the error must reach the handler set above, and "typed.mp3" must still win over
  // "handler.mp3".
  list.OnEdited = [this](int index, const std::string&, const std::string&) {
    LVITEMA item{};
    item.pszText = const_cast<char*>("handler.mp3");
    SendMessageA(list.Handle(), LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    throw std::runtime_error("The file is in use");
  };
  EditInPlace(0, "typed.mp3");
  SetUnhandledErrorHandler(nullptr);
  EXPECT_EQ(errors, (std::vector<std::string>{"The file is in use"}));
  EXPECT_EQ(list.Caption(0), "typed.mp3");
}

TEST_F(FileListTest, DoubleClickAndContextMenuRaiseTheirEvents) {
  Fill({"a.mp3"});
  int double_clicks = 0;
  std::vector<POINT> menus;
  list.OnDblClick = [&] { ++double_clicks; };
  list.OnContextMenu = [&](POINT at) { menus.push_back(at); };
  // LVM_GETITEMRECT reads from the left field which part of the item is wanted, then overwrites
  // the rectangle.
  RECT item{LVIR_BOUNDS, 0, 0, 0};
  ListView_GetItemRect(list.Handle(), 0, &item, LVIR_BOUNDS);
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  SendMessageA(list.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(list.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(double_clicks, 1);
  // Mouse messages carry client coordinates but WM_CONTEXTMENU carries screen ones, so the point
  // is converted in a copy; the event must pass on the screen point unchanged.
  POINT screen = at;
  ClientToScreen(list.Handle(), &screen);
  SendMessageA(list.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.Handle()),
               MAKELPARAM(screen.x, screen.y));
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].x, screen.x);
  EXPECT_EQ(menus[0].y, screen.y);
}

}  // namespace
}  // namespace tarvolin::ui
