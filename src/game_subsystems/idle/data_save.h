// The roster of saved looks ("KEY_SAVE_CHARACTER"): every finished look, placed on a stage
// or waiting to be placed, in the order it was saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/data_character.h"
#include "platform/math/vec.h"

namespace zevora {

struct DataSaveCharacter {
    bool show = false;     // placed on a stage
    zv::Vec3 pos;          // its place on the stage
    DataCharacter data;
    int32_t stage = 0;
};

struct DataSave {
    std::vector<DataSaveCharacter> dataSaveCharacter;
};

// {"dataSaveCharacter":[{"show":false,"pos":{"x":0.0,"y":0.0,"z":0.0},"data":{...},"stage":0}]}
std::string WriteDataSave(const DataSave& save);
// Missing members keep their defaults, unknown ones are ignored; garbage gives nothing.
std::optional<DataSave> ReadDataSave(const std::string& text);

}  // namespace zevora
