// Remote values as a server sends them: any text is a set of values or a refusal, and every
// reading of every value is defined.
#include <cmath>

#include "fuzz_support.h"
#include "platform/sdk/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    zv::RemoteValues values;
    std::string error, warning;
    if (!zv::ParseRemoteValues(text, &values, &error, &warning)) {
        ZEVORA_FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const auto& [key, value] : values) {
        (void)value.LongValue();
        (void)value.BooleanValue();
        (void)value.DoubleValue();
        (void)value.StringValue();
    }
    return 0;
}
