/*
 * Decodes JPEG data into a Bitmap, which owns its DIB section and can be moved but copied only
 * through Copy. LoadJpegResource finds the bytes and passes them to DecodeJpeg, which checks the
 * size and calls DecodeInto for the work with libjpeg. Errors inside libjpeg travel by longjmp
 * from ErrorExit back to DecodeInto, which frees the decoder and returns a message. DecodeJpeg
 * then gives back an empty picture, so callers test Empty.
 */
#include "platform/ui/jpeg_image.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tarvolin::ui {

Bitmap::~Bitmap() { Reset(); }

// The member initialisers make this object empty first, which the assignment needs because it
// calls Reset.
Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  if (this != &other) {
    Reset();
    // After Reset this object is empty, so the swaps leave the other one empty and the section has
    // a single owner.
    std::swap(handle_, other.handle_);
    std::swap(bits_, other.bits_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(stride_, other.stride_);
  }
  return *this;
}

void Bitmap::Reset() {
  if (handle_ != nullptr) DeleteObject(handle_);
  handle_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = stride_ = 0;
}

Bitmap Bitmap::Create(int width, int height) {
  Bitmap bitmap;
  // Copying an empty picture ends here too, as its width and height are 0.
  if (width <= 0 || height <= 0) return bitmap;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (handle == nullptr || bits == nullptr) {
    if (handle != nullptr) DeleteObject(handle);
    return bitmap;
  }
  bitmap.handle_ = handle;
  bitmap.bits_ = static_cast<unsigned char*>(bits);
  bitmap.width_ = width;
  bitmap.height_ = height;
  // Rounds up to a multiple of four: width 5 needs 15 bytes, and (15 + 3) & ~3 gives 16, while
  // width 4 stays at 12.
  bitmap.stride_ = (width * 3 + 3) & ~3;
  std::memset(bitmap.bits_, 0, static_cast<size_t>(bitmap.stride_) * height);
  return bitmap;
}

COLORREF Bitmap::PixelAt(int x, int y) const {
  if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return RGB(0, 0, 0);
  const unsigned char* pixel = Row(y) + x * 3;
  // Bytes lie as blue, green, red, so they are taken in reverse for RGB.
  return RGB(pixel[2], pixel[1], pixel[0]);
}

Bitmap Bitmap::Copy() const {
  Bitmap copy = Create(width_, height_);
  if (!copy.Empty()) std::memcpy(copy.bits_, bits_, static_cast<size_t>(stride_) * height_);
  return copy;
}

namespace {

// libjpeg's own error handler ends the program; ours jumps back to the
// decoder with the message instead. Warnings (premature end of data, corrupt
// data skipped) count as failures too: they mean the picture is damaged.
struct ErrorManager {
  // Must stay the first member: libjpeg knows only a pointer to this part, and ErrorExit casts it
  // back to the whole structure.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
  manager->base.format_message(cinfo, manager->message);
  // libjpeg does not expect error_exit to return, so control has to leave by this jump.
  std::longjmp(manager->jump, 1);
}

void EmitMessage(j_common_ptr cinfo, int level) {
  // Levels of 0 and above are trace messages and are dropped.
  if (level < 0) ErrorExit(cinfo);  // a warning: damaged data
}

// The decoding proper. The jump back from the error handler may only skip
// frames without live objects that need destroying: the bitmap lives in the
// caller, and the one temporary made here is gone before libjpeg runs again.
// False with message filled on failure.
bool DecodeInto(const unsigned char* data, unsigned long size, Bitmap* out, char* message) {
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  // Fills in all the default handlers, so our two must be set after it.
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ErrorExit;
  errors.base.emit_message = EmitMessage;
  errors.message[0] = '\0';
  // Returns 0 when first called and 1 when ErrorExit jumps back. It must come before the first
  // libjpeg call that can fail.
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&cinfo);
    std::strcpy(message, errors.message);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, size);
  jpeg_read_header(&cinfo, TRUE);
  // Checked before jpeg_start_decompress and the bitmap reserve memory by these sizes. A side of
  // 8192 passes, 8193 does not.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxJpegSide ||
      cinfo.image_height > kMaxJpegSide) {
    jpeg_destroy_decompress(&cinfo);
    std::strcpy(message, "picture too large");
    return false;
  }
  // Has to stand between reading the header, which sets a default, and starting the decoder, which
  // acts on it.
  cinfo.out_color_space = JCS_EXT_BGR;  // the byte order of a DIB
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    std::strcpy(message, "unexpected colour layout");
    return false;
  }
  *out =
      Bitmap::Create(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
  if (out->Empty()) {
    jpeg_destroy_decompress(&cinfo);
    std::strcpy(message, "out of memory for the picture");
    return false;
  }
  while (cinfo.output_scanline < cinfo.output_height) {
    // The decoder writes straight into the bitmap's row, and jpeg_read_scanlines advances
    // output_scanline, which ends the loop.
    JSAMPROW row = out->Row(static_cast<int>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  // Reads on to the end of the image, so a warning raised here still fails the decoding.
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

Bitmap DecodeJpeg(const void* data, size_t size, std::string* error) {
  // The upper limit keeps the size within unsigned long, which has 32 bits on Windows.
  if (data == nullptr || size == 0 || size > 0x7FFFFFFF) {
    SetError(error, "JPEG: no data");
    return Bitmap();
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  const auto length = static_cast<unsigned long>(size);
  char message[JMSG_LENGTH_MAX] = "";
  Bitmap bitmap;
  if (!DecodeInto(bytes, length, &bitmap, message)) {
    SetError(error, std::string("JPEG: ") + message);
    // The local bitmap may hold some decoded rows by now, so a new empty one is returned instead.
    return Bitmap();
  }
  return bitmap;
}

Bitmap LoadJpegResource(HMODULE module, int id, std::string* error) {
  if (module == nullptr) module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RCDATA */);
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  // The memory belongs to the loaded module, so there is nothing to free after decoding.
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) {
    SetError(error, "JPEG: picture resource not found");
    return Bitmap();
  }
  return DecodeJpeg(data, SizeofResource(module, found), error);
}

}  // namespace tarvolin::ui
