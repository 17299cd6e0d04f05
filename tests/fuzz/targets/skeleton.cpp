// Skeleton data (*.skel.json): loads, or fails with a message; never a crash or a stall.
#include "fuzz_support.h"
#include "platform/resources/resources.h"
#include "platform/skeleton/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    zv::Resources sprites;
    std::string error;
    auto skeleton = zv::SkeletonData::LoadJson(text, &sprites, &error);
    if (!skeleton) ZEVORA_FUZZ_CHECK(!error.empty());
    return 0;
}
