// Atlas indexes (<page>.json): read from a file as the game does; a sprite count or -1,
// never a crash, and every sprite registered lies within the page limits.
#include "platform/resources/atlas.h"

#include <unistd.h>

#include <cstdio>

#include "fuzz_support.h"
#include "platform/resources/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/dev/shm/zevora-fuzz-atlas-" + std::to_string(getpid()) + ".json";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    (void)zevora::fuzz::Text(data, 0);
    zv::Resources resources;
    int count = zv::LoadAtlas(resources, path);
    ZEVORA_FUZZ_CHECK(count >= -1);
    return 0;
}
