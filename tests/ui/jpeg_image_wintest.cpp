/*
 * Decodes the program's splash picture and damaged variants of it, and checks the bitmap type that
 * holds the result. Good data must give the right size and, within a tolerance, the right colours
 * at chosen points. Bad data must give an empty bitmap and a message that begins with "JPEG: ".
 * The damaged variants are made in memory from the good bytes, so no further picture files are
 * needed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/jpeg_image.h"
#include "tests/support/source_file.h"

namespace tarvolin::ui {
namespace {

// The program's picture as committed: the same bytes that its resources
// embed.
std::vector<unsigned char> SplashJpeg() {
  const std::vector<char> bytes = ReadSourceFile("resources/splash.jpg");
  // Copying into unsigned char matters for the marker search below: where char is signed, the byte
  // 0xFF would read as -1 and never equal 0xFF.
  return {bytes.begin(), bytes.end()};
}

// Close within what JPEG compression shifts a colour.
void ExpectColourNear(COLORREF actual, int red, int green, int blue, const char* where) {
  SCOPED_TRACE(where);
  // Each channel may be off by 12, so an expected red of 35 passes from 23 to 47. The cast to int
  // makes the message show a number instead of a character.
  EXPECT_LE(std::abs(GetRValue(actual) - red), 12) << "red " << int(GetRValue(actual));
  EXPECT_LE(std::abs(GetGValue(actual) - green), 12) << "green " << int(GetGValue(actual));
  EXPECT_LE(std::abs(GetBValue(actual) - blue), 12) << "blue " << int(GetBValue(actual));
}

TEST(JpegImageTest, DecodesTheSplashPictureWithItsSizeAndColours) {
  const std::vector<unsigned char> jpeg = SplashJpeg();
  ASSERT_GT(jpeg.size(), 1000u);
  std::string error;
  Bitmap picture = DecodeJpeg(jpeg.data(), jpeg.size(), &error);
  ASSERT_FALSE(picture.Empty()) << error;
  EXPECT_EQ(picture.Width(), 400);
  EXPECT_EQ(picture.Height(), 300);
  BITMAP info{};
  ASSERT_NE(GetObjectA(picture.Handle(), sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 400);
  EXPECT_EQ(info.bmHeight, 300);
  EXPECT_EQ(info.bmBitsPixel, 24);

  // The drawing: a blue gradient, a silver disc with an amber hub and a hole.
  ExpectColourNear(picture.PixelAt(2, 2), 35, 64, 122, "top of the gradient");
  ExpectColourNear(picture.PixelAt(397, 297), 10, 18, 37, "bottom of the gradient");
  // The next points are placed around the hole at (200, 110): the disc is 65 pixels above it, the
  // hub 14 to its right.
  ExpectColourNear(picture.PixelAt(200, 45), 184, 195, 213, "disc");
  ExpectColourNear(picture.PixelAt(214, 110), 232, 163, 62, "hub");
  ExpectColourNear(picture.PixelAt(200, 110), 35, 65, 129, "hole");
}

TEST(JpegImageTest, DamagedDataFailsWithAMessageAndNoPicture) {
  const std::vector<unsigned char> good = SplashJpeg();
  ASSERT_GT(good.size(), 1000u);
  // The frame header gives height and width, two bytes each, after FF C0.
  size_t frame = 0;
  // Starts behind the two-byte start marker, so 0 can stand for "not found". The bound keeps frame
  // + 8, the last byte changed below, inside the data. From the marker, height is at offsets 5 and
  // 6, width at 7 and 8.
  for (size_t i = 2; i + 9 < good.size() && frame == 0; ++i)
    if (good[i] == 0xFF && (good[i + 1] == 0xC0 || good[i + 1] == 0xC2)) frame = i;
  ASSERT_NE(frame, 0u);

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"not a JPEG", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}});
  cases.push_back({"cut inside the headers", {good.begin(), good.begin() + 40}});
  cases.push_back({"cut in the middle", {good.begin(), good.begin() + good.size() / 2}});
  // A JPEG normally ends with the marker FF D9, so even a loss this small must count as damage.
  cases.push_back({"last two bytes missing", {good.begin(), good.end() - 2}});
  Case early_end{"end marker in the middle", good};
  // FF D9 halfway makes the stream seem to end properly while much of the picture is still
  // missing.
  early_end.bytes[good.size() / 2] = 0xFF;
  early_end.bytes[good.size() / 2 + 1] = 0xD9;
  cases.push_back(early_end);
  Case no_height{"height zero", good};
  no_height.bytes[frame + 5] = 0;
  no_height.bytes[frame + 6] = 0;
  cases.push_back(no_height);
  Case huge{"width 65535", good};
  // Both bytes 0xFF give 65535, the largest width the two-byte field can hold, with far too little
  // data behind it.
  huge.bytes[frame + 7] = 0xFF;
  huge.bytes[frame + 8] = 0xFF;
  cases.push_back(huge);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // An empty vector may return a null or a non-null pointer, so null is passed explicitly.
    Bitmap picture = DecodeJpeg(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(), &error);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Handle(), nullptr);
    EXPECT_EQ(picture.Width(), 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(error.rfind("JPEG: ", 0), 0u) << error;
    // The prefix is 6 characters long, so some text must follow it.
    EXPECT_GT(error.size(), 6u);
  }
  // The decoder is still usable after all those failures.
  EXPECT_FALSE(DecodeJpeg(good.data(), good.size()).Empty());
}

TEST(JpegImageTest, MissingResourceFailsCleanly) {
  std::string error;
  // A null module means the running program, which must not have a picture resource under this
  // number.
  Bitmap picture = LoadJpegResource(nullptr, 0x7ABC, &error);
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(error, "JPEG: picture resource not found");
}

TEST(JpegImageTest, CopyIsIndependentAndMoveLeavesTheSourceEmpty) {
  Bitmap original = Bitmap::Create(3, 2);  // a width whose rows need padding
  ASSERT_FALSE(original.Empty());
  // 3 pixels of 3 bytes make 9, rounded up to the next multiple of 4: 12.
  EXPECT_EQ(original.Stride(), 12);
  EXPECT_EQ(original.PixelAt(2, 1), RGB(0, 0, 0));
  // The pixel at x = 2 starts 6 bytes into its row; the bytes are in blue, green, red order.
  unsigned char* pixel = original.Row(1) + 2 * 3;
  pixel[0] = 30;  // blue
  pixel[1] = 20;  // green
  pixel[2] = 10;  // red
  EXPECT_EQ(original.PixelAt(2, 1), RGB(10, 20, 30));
  EXPECT_EQ(original.PixelAt(3, 1), RGB(0, 0, 0));  // outside

  Bitmap copy = original.Copy();
  ASSERT_FALSE(copy.Empty());
  EXPECT_NE(copy.Handle(), original.Handle());
  EXPECT_EQ(copy.PixelAt(2, 1), RGB(10, 20, 30));
  // Changes the copy alone; had the two shared their pixels, the original's blue would now read
  // 99.
  copy.Row(1)[2 * 3] = 99;
  EXPECT_EQ(original.PixelAt(2, 1), RGB(10, 20, 30));

  // Taken before the move, because the original no longer has the handle afterwards.
  HBITMAP handle = original.Handle();
  Bitmap moved = std::move(original);
  EXPECT_EQ(moved.Handle(), handle);
  EXPECT_TRUE(original.Empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
  EXPECT_TRUE(Bitmap::Create(0, 5).Empty());
  EXPECT_TRUE(Bitmap().Copy().Empty());
}

}  // namespace
}  // namespace tarvolin::ui
