/*
 * Loads libcurl at run time and fills a table of function pointers for callers to use in place of
 * linked symbols. Curl() keeps one initialised table for the whole process, built through
 * OpenCurlLibrary; a failure is kept too, so it is not tried again.
 */
#include "platform/sandbox/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/log/log.h"

namespace zv {

namespace {

template <typename F>
void Resolve(void* handle, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    // Collects the missing names in one list, such as "curl_easy_init, curl_easy_perform", so a
    // single log line reports them together.
    if (!out) missing += missing.empty() ? name : std::string(", ") + name;
}

}  // namespace

std::optional<CurlLibrary> OpenCurlLibrary(const char* file) {
    // RTLD_NOW makes unresolved dependencies fail here rather than in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols out of the lookups of libraries loaded later.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("NETWORK: cannot load ") + file + " (" + (why ? why : "unknown error") +
                   "); fetching over HTTP fails");
        return std::nullopt;
    }
    CurlLibrary lib;
    std::string missing;
    Resolve(handle, "curl_global_init", lib.globalInit, missing);
    Resolve(handle, "curl_easy_init", lib.easyInit, missing);
    Resolve(handle, "curl_easy_setopt", lib.easySetopt, missing);
    Resolve(handle, "curl_easy_perform", lib.easyPerform, missing);
    Resolve(handle, "curl_easy_getinfo", lib.easyGetinfo, missing);
    Resolve(handle, "curl_easy_cleanup", lib.easyCleanup, missing);
    Resolve(handle, "curl_easy_strerror", lib.easyStrerror, missing);
    if (!missing.empty()) {
        Log::Error(std::string("NETWORK: ") + file + " lacks " + missing + "; fetching over HTTP fails");
        dlclose(handle);
        return std::nullopt;
    }
    return lib;  // the handle stays open: the functions point into it
}

const CurlLibrary* Curl() {
    // Opened and initialised once, by whichever thread asks first.
    static const std::optional<CurlLibrary> library = [] {
        std::optional<CurlLibrary> lib = OpenCurlLibrary("libcurl.so.4");
        // Global initialisation must come before the other curl calls, so it runs before the table
        // is handed out.
        if (lib && lib->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("NETWORK: libcurl.so.4 would not start; fetching over HTTP fails");
            lib.reset();
        }
        return lib;
    }();
    return library ? &*library : nullptr;
}

}  // namespace zv
