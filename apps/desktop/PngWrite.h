#pragma once
// Screenshots as PNG at zlib's fastest level: a picture of flat panels compresses about as well there as at the
// default, in a small part of the time. Bands of rows are compressed on threads of their own into one stream.

#include <cstddef>
#include <filesystem>
#include <string>

namespace vantorel::desktop {

// Writes `height` rows of `width` pixels, each row `pitch` bytes apart, stored as 32-bit words 0xXXRRGGBB in the
// machine's byte order (SDL's ARGB8888); the top byte is ignored and the picture is opaque RGB.
// "" on success, otherwise what went wrong and where.
std::string WriteOpaquePng(const std::filesystem::path& file, const void* pixels, int width, int height,
                           size_t pitch);

}  // namespace vantorel::desktop
