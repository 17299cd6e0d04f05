// What every screen builder gets: the engine, the channel assets, the tuning values and
// the content lookups, plus the layout shape (phone or tablet).
#pragma once

#include <memory>
#include <string>

#include "core/game_data.h"
#include "scene/game_channels.h"

namespace zv {
class Engine;
}

namespace zevora {

class DetectDeviceIpad;

struct BuildContext {
    zv::Engine& engine;
    GameChannels channels;
    std::shared_ptr<DataTable> tuning;  // "Tuning"
    bool tablet = false;                // the canvas matches height (aspect > 0.59)
    DetectDeviceIpad* device = nullptr; // takes the layout rules that follow the shape
};

}  // namespace zevora
