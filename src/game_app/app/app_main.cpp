#include "app/app_main.h"

#include <string>
#include <vector>

#include "app/game_app.h"

namespace zevora {

int AppMain(int argc, char** argv) {
    GameApp game(std::vector<std::string>(argv + 1, argv + argc));
    return game.Run();
}

}  // namespace zevora
