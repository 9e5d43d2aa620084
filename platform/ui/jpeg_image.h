// JPEG pictures decoded with libjpeg into 24-bit DIB sections.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace tarvolin::ui {

// A picture in memory: a top-down 24-bit DIB section that this object owns.
class Bitmap {
 public:
  Bitmap() = default;
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // A blank picture of the given size (all pixels black); an empty one when
  // the size is not positive or the section cannot be made.
  static Bitmap Create(int width, int height);

  bool Empty() const { return handle_ == nullptr; }
  HBITMAP Handle() const { return handle_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Bytes from one row to the next (rows are padded to four bytes).
  int Stride() const { return stride_; }
  // Row y's pixels, blue, green, red for each, top row first.
  unsigned char* Row(int y) const { return bits_ + static_cast<size_t>(y) * stride_; }
  // The colour of one pixel; black outside the picture.
  COLORREF PixelAt(int x, int y) const;
  // An independent copy of the pixels.
  Bitmap Copy() const;

 private:
  void Reset();
  HBITMAP handle_ = nullptr;
  unsigned char* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
};

// The largest width and height that the decoder accepts, so that a damaged
// header cannot ask for an enormous picture.
inline constexpr int kMaxJpegSide = 8192;

// Decodes a JPEG held in memory. On failure the result is empty and *error
// (when given) says why: damaged or truncated data fails as a whole, never
// with a half-grey picture.
Bitmap DecodeJpeg(const void* data, size_t size, std::string* error = nullptr);

// Decodes the RCDATA resource id of module (nullptr: the program itself).
Bitmap LoadJpegResource(HMODULE module, int id, std::string* error = nullptr);

}  // namespace tarvolin::ui
