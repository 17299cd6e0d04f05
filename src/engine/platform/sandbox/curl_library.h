// libcurl, opened the first time the game fetches over HTTP rather than linked: only the
// remote settings fetch over the network, and only when --remote-config names an address,
// while the library and the TLS, Kerberos and LDAP libraries it pulls in are about 5 MB
// resident from the start when linked. The types and constants still come from curl.h.
#pragma once

#include <curl/curl.h>

#include <optional>

namespace zv {

struct CurlLibrary {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
};

// The game's libcurl ("libcurl.so.4"), opened and initialised on the first call (any
// thread); nullptr when it cannot be opened, which the first call logs, and every later one
// answers at once.
const CurlLibrary* Curl();

// Opens `file` and resolves the functions above (without initialising the library); nothing,
// with one log line saying why, when it cannot. An opened library stays open for good.
std::optional<CurlLibrary> OpenCurlLibrary(const char* file);

}  // namespace zv
