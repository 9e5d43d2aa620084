#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"
#include "platform/ui/form.h"
#include "platform/ui/status_bar.h"

namespace tarvolin::ui {
namespace {

TEST(StatusBarTest, PanelsHaveTheirWidthsAndTexts) {
  Form form;
  form.Create({"Status", 610, 459});
  StatusBar bar;
  bar.Create({.parent = form.Handle(), .panels = 3});
  EXPECT_EQ(bar.Height(), 19);
  EXPECT_EQ(bar.Top(), 459 - 19);
  bar.SetPanelWidth(0, 90);
  bar.SetPanelWidth(1, 320);
  bar.SetPanelText(0, "0 files in list.");
  bar.SetPanelText(1, "");
  bar.SetPanelText(2, "19.12.2026 04:30");
  EXPECT_EQ(bar.PanelText(0), "0 files in list.");
  EXPECT_EQ(bar.PanelText(1), "");
  EXPECT_EQ(bar.PanelText(2), "19.12.2026 04:30");
  // The right edges are the widths added up; the bar draws a small gap
  // between panels.
  EXPECT_EQ(bar.PanelRect(0).right, 90);
  EXPECT_NEAR(bar.PanelRect(1).left, 90, 3);
  EXPECT_EQ(bar.PanelRect(1).right, 410);
  RECT client{};
  GetClientRect(bar.Handle(), &client);
  EXPECT_GE(bar.PanelRect(2).right, client.right - 20) << "the last panel takes the rest";
  EXPECT_EQ(bar.PanelWidth(1), 320);
}

// A panel's text comes back whole however many bytes its characters take
// (the bar counts UTF-16 units).
TEST(StatusBarTest, PanelTextsBeyondAsciiComeBackWhole) {
  Form form;
  form.Create({"Status", 610, 459});
  StatusBar bar;
  bar.Create({.parent = form.Handle(), .panels = 2});
  for (const std::u16string& wide :
       {std::u16string(u"\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430 "
                       u"\u043A\u0440\u043E\u0432\u0438.mp3"),
        std::u16string(u"\u65E5\u672C\u8A9E.mp3"), std::u16string(u"Bj\u00F6rk \U0001F3B5")}) {
    const std::string text = TextFromUtf16(wide);
    bar.SetPanelText(1, text);
    EXPECT_EQ(bar.PanelText(1), text);
  }
}

}  // namespace
}  // namespace tarvolin::ui
