#include "idle/data_stage_save.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

namespace zevora {

std::string WriteDataStageSave(const DataStageSave& save) {
    zv::JsonWriter w;
    w.BeginObject().Key("dataStage").BeginArray();
    for (const DataStage& s : save.dataStage)
        w.BeginObject()
            .Key("currentNumber")
            .Int(s.currentNumber)
            .Key("currentMax")
            .Int(s.currentMax)
            .EndObject();
    w.EndArray().EndObject();
    return w.str();
}

std::optional<DataStageSave> ReadDataStageSave(const std::string& text) {
    auto j = zv::ParseRecord(text, "KEY_SAVE_DATA_STAGE");
    if (!j || !j->is_object()) return std::nullopt;
    auto it = j->find("dataStage");
    if (it == j->end() || !it->is_array() || it->size() != 3) return std::nullopt;
    DataStageSave save;
    for (size_t i = 0; i < 3; ++i) {
        const zv::Json& e = (*it)[i];
        if (!e.is_object()) return std::nullopt;
        zv::ReadInt(e, "currentNumber", save.dataStage[i].currentNumber);
        zv::ReadInt(e, "currentMax", save.dataStage[i].currentMax);
    }
    return save;
}

}  // namespace zevora
