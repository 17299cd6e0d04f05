// What every screen builder gets: the engine, the channel assets, the tuning values and
// the content lookups, plus the layout shape (phone or tablet).
#pragma once

#include <memory>
#include <string>

#include "content/game_data.h"
#include "scene/game_channels.h"

namespace zv {
class Engine;
}

namespace zevora {

class DetectDeviceIpad;
class IEventScreens;
class IScreenNavigator;

struct BuildContext {
    zv::Engine& engine;
    GameChannels channels;
    std::shared_ptr<DataTable> tuning;      // "Tuning"
    bool tablet = false;                    // the canvas matches height (DetectDeviceIpad::IsTabletAspect)
    IScreenNavigator* screens = nullptr;    // UIManager on the canvas root
    IEventScreens* eventScreens = nullptr;  // the same UIManager, as the Christmas event asks it
    DetectDeviceIpad* device = nullptr;     // takes the layout rules that follow the shape
};

}  // namespace zevora
