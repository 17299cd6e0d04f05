/*
 * Unpacks a whole in-memory clip in one stb_vorbis call, then copies the library's buffer into the
 * caller's vector and frees it.
 */
#include "platform/web/web_vorbis.h"

#include <stb_vorbis.h>

#include <climits>
#include <cstdlib>

namespace zv {

bool DecodeOggVorbis(const std::vector<char>& bytes, std::vector<int16_t>& samples, int& channels, int& rate,
                     std::string& why) {
    // Cleared first, so every failed return leaves no samples from an earlier clip.
    samples.clear();
    // The library takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        why = bytes.empty() ? "empty file" : "file too large";
        return false;
    }
    short* out = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &out);
    if (frames < 0 || !out || channels < 1 || channels > 2 || rate <= 0) {
        std::free(out);
        why = frames < 0 ? "not an Ogg Vorbis stream"
                         : "unsupported layout (" + std::to_string(channels) + " channels)";
        return false;
    }
    // The frame count is per channel: 1000 stereo frames make 2000 values to copy.
    samples.assign(out, out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(out);
    return true;
}

}  // namespace zv
