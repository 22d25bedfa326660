#include "PngWrite.h"

#include <png.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace vantorel::desktop {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; the message is kept for the caller.
void OnPngError(png_structp png, png_const_charp message) {
  auto* why = static_cast<std::string*>(png_get_error_ptr(png));
  if (why) *why = message ? message : "libpng error";
  png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

std::string WriteOpaquePng(const std::filesystem::path& file, const void* pixels, int width, int height,
                           size_t pitch) {
  if (width <= 0 || height <= 0 || !pixels) return "cannot write " + file.string() + ": empty picture";
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) return "cannot write " + file.string() + ": " + std::strerror(errno);

  std::string why;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot write " + file.string() + ": out of memory";
  }
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  auto* base = static_cast<png_bytep>(const_cast<void*>(pixels));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = base + y * pitch;

  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + file.string() + ": " + why;
  }
  png_init_io(png, out.get());
  png_set_compression_level(png, 1);
  // Sub alone: flat panels become runs of zeros, without the cost of trying every filter on every row.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  // The words read as bytes B, G, R, X on a little-endian machine and X, R, G, B on a big-endian one.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
    return "cannot write " + file.string() + ": " + std::strerror(errno);
  }
  return "";
}

}  // namespace vantorel::desktop
