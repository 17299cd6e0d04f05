#include "app/app_main.h"

#include <cstdio>

namespace zevora {
int AppMain(int, char**) {
    std::printf("Zevora\n");
    return 0;
}
}  // namespace zevora
