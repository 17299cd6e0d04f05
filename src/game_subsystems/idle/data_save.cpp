/*
 * Turns the roster of looks into JSON text and back. Writing goes straight through the entries in
 * order, nested as position and look data. Reading is tolerant: it gathers plain entries first,
 * noting mismatches in one RecordCheck along the way, and then wraps each entry in its own shared
 * pointer. The member names are spelled out on both sides, so a renamed or added member has to be
 * changed in both functions or saved values are lost.
 */
#include "idle/data_save.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

namespace zevora {

std::string WriteDataSave(const DataSave& save) {
    zv::JsonWriter w;
    w.BeginObject().Key("dataSaveCharacter").BeginArray();
    static const DataSaveCharacter kEmpty;
    for (const auto& entry : save.dataSaveCharacter) {
        // A null entry is written with default values instead of being skipped, so the entries
        // after it keep their positions in the list.
        const DataSaveCharacter& c = entry ? *entry : kEmpty;
        w.BeginObject();
        w.Key("show").Bool(c.show);
        w.Key("pos")
            .BeginObject()
            .Key("x")
            .Float(c.pos.x)
            .Key("y")
            .Float(c.pos.y)
            .Key("z")
            .Float(c.pos.z)
            .EndObject();
        w.Key("data").BeginObject();
        w.Key("idHair")
            .Int(c.data.idHair)
            .Key("idShirt")
            .Int(c.data.idShirt)
            .Key("idSkirt")
            .Int(c.data.idSkirt);
        w.Key("idAccessory")
            .Int(c.data.idAccessory)
            .Key("idShoe")
            .Int(c.data.idShoe)
            .Key("idFace")
            .Int(c.data.idFace);
        w.EndObject();
        w.Key("stage").Int(c.stage);
        w.EndObject();
    }
    w.EndArray().EndObject();
    return w.str();
}

// Gives nothing only when the text cannot be parsed. A record of the wrong shape still gives a
// roster, possibly a partial or empty one, so a caller that needs the whole record has to look at
// `problem` too.
std::optional<DataSave> ReadDataSave(const std::string& text, std::string* problem) {
    auto j = zv::ParseRecord(text, "KEY_SAVE_CHARACTER");
    if (!j) {
        if (problem) *problem = "not JSON";
        return std::nullopt;
    }
    zv::RecordCheck check;
    DataSave save;
    std::vector<DataSaveCharacter> entries;
    if (!j->is_object()) check.Note("the record", "an object");
    // A list that is absent is not noted here, only one of the wrong kind.
    if (const zv::Json* list = zv::FindMember(*j, "dataSaveCharacter"); list && !list->is_array())
        check.Note("dataSaveCharacter", "a list");
    size_t index = 0;
    zv::ReadArray(*j, "dataSaveCharacter", entries, [&](const zv::Json& e, DataSaveCharacter& c) {
        // The index rises before the shape check, so a rejected element is counted too and
        // messages name the place in the saved list: after a string at position 1, the next
        // element is still "entry 2".
        const std::string at = "entry " + std::to_string(index++);
        if (!e.is_object()) {
            check.Note(at, "an object");
            return false;
        }
        check.Expect(zv::ReadBool(e, "show", c.show), e, at, "show", "a boolean");
        check.Expect(
            zv::ReadObject(e, "pos", c.pos,
                           [&](const zv::Json& p, zv::Vec3& v) {
                               // The messages carry the nesting, so a bad x in the first element
                               // is reported under "entry 0 pos".
                               check.Expect(zv::ReadFloat(p, "x", v.x), p, at + " pos", "x", "a number");
                               check.Expect(zv::ReadFloat(p, "y", v.y), p, at + " pos", "y", "a number");
                               check.Expect(zv::ReadFloat(p, "z", v.z), p, at + " pos", "z", "a number");
                           }),
            e, at, "pos", "an object");
        check.Expect(
            zv::ReadObject(e, "data", c.data,
                           [&](const zv::Json& d, DataCharacter& dc) {
                               const std::string in = at + " data";
                               const char* kWhole = "a whole number within 32 bits";
                               check.Expect(zv::ReadInt(d, "idHair", dc.idHair), d, in, "idHair", kWhole);
                               check.Expect(zv::ReadInt(d, "idShirt", dc.idShirt), d, in, "idShirt", kWhole);
                               check.Expect(zv::ReadInt(d, "idSkirt", dc.idSkirt), d, in, "idSkirt", kWhole);
                               check.Expect(zv::ReadInt(d, "idAccessory", dc.idAccessory), d, in,
                                            "idAccessory", kWhole);
                               check.Expect(zv::ReadInt(d, "idShoe", dc.idShoe), d, in, "idShoe", kWhole);
                               check.Expect(zv::ReadInt(d, "idFace", dc.idFace), d, in, "idFace", kWhole);
                           }),
            e, at, "data", "an object");
        check.Expect(zv::ReadInt(e, "stage", c.stage), e, at, "stage", "a whole number within 32 bits");
        // The entry is accepted even when some of its members failed to read; those failures are
        // only noted in the check, so one bad number does not cost the player the whole look.
        return true;
    });
    // Each read creates new shared objects in the saved order. A pointer kept from an earlier
    // roster therefore does not match any entry here by identity, even when the contents are
    // equal.
    for (DataSaveCharacter& c : entries)
        save.dataSaveCharacter.push_back(std::make_shared<DataSaveCharacter>(c));
    // Assigned on success as well, which clears text left in the caller's string by an earlier
    // read.
    if (problem) *problem = check.first();
    return save;
}

}  // namespace zevora
