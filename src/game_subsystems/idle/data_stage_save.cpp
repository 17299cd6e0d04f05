/*
 * Writes and reads the slot counts of the three stages. Reading is strict about the shape:
 * anything but a list of exactly three objects gives no result. A bad number inside a stage is
 * only reported, in the problem text and in that stage's flag.
 */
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

std::optional<DataStageSave> ReadDataStageSave(const std::string& text, std::string* problem,
                                               std::array<bool, 3>* stageWhole) {
    // Returns nullopt itself, so each shape check can report its reason and leave in one
    // statement.
    auto fail = [&](const char* why) {
        if (problem) *problem = why;
        return std::nullopt;
    };
    auto j = zv::ParseRecord(text, "KEY_SAVE_DATA_STAGE");
    if (!j) return fail("not JSON");
    if (!j->is_object()) return fail("the record is not an object");
    auto it = j->find("dataStage");
    if (it == j->end() || !it->is_array() || it->size() != 3)
        return fail("dataStage is not a list of three stages");
    DataStageSave save;
    zv::RecordCheck whole;
    for (size_t i = 0; i < 3; ++i) {
        const zv::Json& e = (*it)[i];
        if (!e.is_object()) return fail("a stage is not an object");
        // A new check for each stage keeps a fault in one from marking the next as damaged.
        zv::RecordCheck check;
        const std::string at = "stage " + std::to_string(i);
        const char* kWhole = "a whole number within 32 bits";
        check.Expect(zv::ReadInt(e, "currentNumber", save.dataStage[i].currentNumber), e, at, "currentNumber",
                     kWhole);
        check.Expect(zv::ReadInt(e, "currentMax", save.dataStage[i].currentMax), e, at, "currentMax", kWhole);
        // Filled in stage by stage, so after an early failure the remaining flags still hold the
        // caller's values; use them only when a result came back.
        if (stageWhole) (*stageWhole)[i] = check.first().empty();
        // Keeps the first faulty stage: with faults in stages 1 and 2, the problem names stage 1.
        if (!check.first().empty() && whole.first().empty()) whole = check;
    }
    if (problem) *problem = whole.first();
    return save;
}

}  // namespace zevora
