#include "platform/standard_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvolin {
namespace {

TEST(StandardError, FullStopOnlyAfterCharactersSortingAfterIt) {
  // The byte E9 gets a stop too, so characters compare as unsigned: a negative one would sort
  // before the dot.
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Access is denied", "Access is denied."},
      {"Negative seek.", "Negative seek."},
      {"Stop!", "Stop!"},
      {"Error 5", "Error 5."},
      {"(see above)", "(see above)"},
      {"C:\\music/", "C:\\music/."},  // "/" sorts after "."
      {"", ""},
      {"caf\xE9", "caf\xE9."},
  };
  for (const Case& c : cases) EXPECT_EQ(WithFullStop(c.text), c.shown) << c.text;
}

// The text of the exception in hand: a standard one's own, any other's
// "Unknown error".
TEST(HandledErrorText, TheStandardTextOrUnknownError) {
  try {
    throw std::runtime_error("The disk is full.");
  } catch (...) {
    EXPECT_EQ(HandledErrorText(), "The disk is full.");
  }
  try {
    throw 42;
  } catch (...) {
    EXPECT_EQ(HandledErrorText(), "Unknown error");
  }
}

}  // namespace
}  // namespace tarvolin
