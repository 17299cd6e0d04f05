// A WebP page decoded straight to its half size (platform/sdl/sdl_halve.h), a band of rows
// at a time, so the loader never holds the whole full-size decode: 4 bytes a pixel of a
// 2048 x 1280 page beside libwebp's own buffers and the half copy. Each band is a cropped
// decode with two rows more on either side, which comes out the same as those rows of the
// whole decode (at a crop's edges the chroma upsampling mirrors rather than blends); a band
// costs a decode from the top of the page to its end, so the page decodes about twice over.
#pragma once

#include <SDL.h>

#include <string>

namespace zv {

// The file's half-size RGBA32 copy; null, with `why` set, for a file libwebp cannot decode
// (or an animation), which the caller then loads the usual way.
SDL_Surface* DecodeWebpHalved(const std::string& path, std::string* why);

}  // namespace zv
