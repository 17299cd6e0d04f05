// The roster of saved looks ("KEY_SAVE_CHARACTER"): every finished look, placed on a stage
// or waiting to be placed, in the order it was saved.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/data_character.h"
#include "platform/math/vec.h"

namespace zevora {

struct DataSaveCharacter {
    bool show = false;  // placed on a stage
    zv::Vec3 pos;       // its place on the stage
    DataCharacter data;
    int32_t stage = 0;
};

// Entries are shared so that a dancer, the waiting-look button and the roster all hold the
// very same entry (placing a dancer changes the roster's entry, removing finds it by identity).
struct DataSave {
    std::vector<std::shared_ptr<DataSaveCharacter>> dataSaveCharacter;
};

// {"dataSaveCharacter":[{"show":false,"pos":{"x":0.0,"y":0.0,"z":0.0},"data":{...},"stage":0}]}
std::string WriteDataSave(const DataSave& save);
// Missing members keep their defaults, unknown ones are ignored; garbage gives nothing.
// A record of the wrong shape (the list an object or a string, an entry not an object, a
// member of the wrong kind) gives what could be read, and `problem`, when given, names
// the first thing that did not read back; it is left empty when the whole record did.
std::optional<DataSave> ReadDataSave(const std::string& text, std::string* problem = nullptr);

}  // namespace zevora
