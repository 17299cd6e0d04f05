// Ogg Vorbis clips decoded for the browser's sound (stb_vorbis), the format the content
// ships its music and effects in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The whole clip as interleaved 16-bit samples; false with a reason when the bytes are not
// a Vorbis stream it can read.
bool DecodeOggVorbis(const std::vector<char>& bytes, std::vector<int16_t>& samples, int& channels, int& rate,
                     std::string& why);

}  // namespace zv
