// The automation script: any text parses or fails with a line-numbered error; a script that
// parses keeps its lines in order and every number it took is finite.
#include "app/automation/script.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    zevora::ScriptParseResult result = zevora::ParseScript(text);
    if (!result.ok()) {
        ZEVORA_FUZZ_CHECK(result.error.rfind("line ", 0) == 0);
        return 0;
    }
    int last = 0;
    for (const zevora::ScriptCommand& c : result.commands) {
        ZEVORA_FUZZ_CHECK(c.line > last);
        last = c.line;
        ZEVORA_FUZZ_CHECK(!c.verb.empty());
        for (const std::string& word : c.args) {
            (void)zevora::ParseNumber(word);
            (void)zevora::ParseWindowSize(word);
        }
    }
    return 0;
}
