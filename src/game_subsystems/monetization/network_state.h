// Whether the device says it has no network. A build without a reachability service
// counts as online, so that purchases and videos are still tried.
#pragma once

namespace zevora {

bool NoNetwork();

}  // namespace zevora
