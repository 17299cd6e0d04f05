#include "idle/data_save.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

namespace zevora {

std::string WriteDataSave(const DataSave& save) {
    zv::JsonWriter w;
    w.BeginObject().Key("dataSaveCharacter").BeginArray();
    static const DataSaveCharacter kEmpty;
    for (const auto& entry : save.dataSaveCharacter) {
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

std::optional<DataSave> ReadDataSave(const std::string& text) {
    auto j = zv::ParseRecord(text, "KEY_SAVE_CHARACTER");
    if (!j) return std::nullopt;
    DataSave save;
    std::vector<DataSaveCharacter> entries;
    zv::ReadArray(*j, "dataSaveCharacter", entries, [](const zv::Json& e, DataSaveCharacter& c) {
        if (!e.is_object()) return false;
        zv::ReadBool(e, "show", c.show);
        zv::ReadObject(e, "pos", c.pos, [](const zv::Json& p, zv::Vec3& v) {
            zv::ReadFloat(p, "x", v.x);
            zv::ReadFloat(p, "y", v.y);
            zv::ReadFloat(p, "z", v.z);
        });
        zv::ReadObject(e, "data", c.data, [](const zv::Json& d, DataCharacter& dc) {
            zv::ReadInt(d, "idHair", dc.idHair);
            zv::ReadInt(d, "idShirt", dc.idShirt);
            zv::ReadInt(d, "idSkirt", dc.idSkirt);
            zv::ReadInt(d, "idAccessory", dc.idAccessory);
            zv::ReadInt(d, "idShoe", dc.idShoe);
            zv::ReadInt(d, "idFace", dc.idFace);
        });
        zv::ReadInt(e, "stage", c.stage);
        return true;
    });
    for (DataSaveCharacter& c : entries)
        save.dataSaveCharacter.push_back(std::make_shared<DataSaveCharacter>(c));
    return save;
}

}  // namespace zevora
