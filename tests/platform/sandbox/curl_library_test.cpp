#include "platform/sandbox/curl_library.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"

namespace zv {
namespace {

// The game's libcurl opens with every function it calls; a missing file or a library that is
// not libcurl is refused with one line saying why, and nothing half-resolved comes back.
TEST(CurlLibrary, OpensLibcurlAndRefusesAnythingElseWithOneLine) {
    struct Case {
        const char* file;
        bool opens;
        const char* logged;
    };
    const Case cases[] = {
        {"libcurl.so.4", true, ""},
        {"libzevora_no_such_library.so.1", false, "NETWORK: cannot load libzevora_no_such_library.so.1 ("},
        {"libz.so.1", false,
         "NETWORK: libz.so.1 lacks curl_global_init, curl_easy_init, curl_easy_setopt, curl_easy_perform, "
         "curl_easy_getinfo, curl_easy_cleanup, curl_easy_strerror; fetching over HTTP fails"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::optional<CurlLibrary> lib = OpenCurlLibrary(c.file);
        EXPECT_EQ(lib.has_value(), c.opens) << c.file;
        if (c.opens) {
            EXPECT_TRUE(log.entries().empty()) << c.file;
            EXPECT_TRUE(lib->globalInit && lib->easyInit && lib->easySetopt && lib->easyPerform &&
                        lib->easyGetinfo && lib->easyCleanup && lib->easyStrerror)
                << c.file;
        } else {
            ASSERT_EQ(log.entries().size(), 1u) << c.file;
            EXPECT_EQ(log.entries()[0].level, LogLevel::Error) << c.file;
            EXPECT_EQ(log.entries()[0].text.rfind(c.logged, 0), 0u) << log.entries()[0].text;
        }
    }
}

}  // namespace
}  // namespace zv
