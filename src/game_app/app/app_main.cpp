#include "app/app_main.h"

#include <string>
#include <vector>

#if defined(__GLIBC__)  // known once a C++ library header is in
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "platform/app/quit_signals.h"

namespace zevora {

int AppMain(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pages and their halved copies are megabytes each and short-lived: kept at or
    // above 1 MB, allocations that big are mapped on their own and go back to the system when
    // freed. glibc would otherwise raise the threshold after the first such free, and later
    // pages would stay in the heap as resident memory after their upload.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    zv::InstallQuitSignalHandlers();
    GameApp game(std::vector<std::string>(argv + 1, argv + argc));
    return game.Run();
}

}  // namespace zevora
