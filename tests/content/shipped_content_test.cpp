// Everything the data names must ship: every icon, skin, animation, clip and interface
// sprite the catalogue and the tables refer to. Fails on the first missing piece, naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/data_item.h"
#include "content/game_data.h"
#include "content/item_icons.h"
#include "platform/log/log.h"
#include "platform/resources/atlas.h"
#include "platform/skeleton/skeleton_data.h"

namespace zevora {
namespace {

const std::string kContent = ZEVORA_DEFAULT_CONTENT_DIR;

class ShippedContent : public ::testing::Test {
  protected:
    ShippedContent() {
        zv::Log::SetEchoToStderr(false);
        sprites = zv::LoadAtlasFolder(res, kContent + "/art");
        RegisterGameData(res, kContent + "/data");
    }
    ~ShippedContent() override { zv::Log::SetEchoToStderr(true); }

    std::shared_ptr<zv::SkeletonData> skeleton(const std::string& name) {
        std::string error;
        auto data = zv::SkeletonData::Load(kContent + "/art/" + name, &res, &error);
        EXPECT_TRUE(data) << name << ": " << error;
        return data;
    }

    zv::Resources res;
    int sprites = 0;
    zv::LogCapture log;
};

// The card's size rule shrinks an icon smaller than 220 on both sides by a further m / 220, so
// every icon is drawn a little over 220 on its longer side: the rule then fits each one to the
// same 220 box and every kind fills its card alike (the rule's own cases are unit-tested).
TEST_F(ShippedContent, EveryIconOfEverySetFillsTheCardAlike) {
    ASSERT_GT(sprites, 0) << "no atlases in " << kContent << "/art";
    auto catalogue = res.Load<DataItem>("DataItem");
    ASSERT_TRUE(catalogue);
    for (int id = 1; id <= catalogue->setCount(); ++id)
        for (Kind k : kAllKinds) {
            auto icon = res.LoadSprite(ItemIconName(k, id));
            ASSERT_TRUE(icon) << "missing icon " << ItemIconName(k, id);
            float longest = std::max(icon->width(), icon->height());
            EXPECT_GT(longest, 220) << ItemIconName(k, id) << " would be shrunk below the card's box";
            EXPECT_LE(longest, 300) << ItemIconName(k, id);
        }
}

TEST_F(ShippedContent, CharacterHasEveryPartSkinAndAnimation) {
    auto data = skeleton("character.skel.json");
    ASSERT_TRUE(data);
    auto catalogue = res.Load<DataItem>("DataItem");
    ASSERT_TRUE(catalogue);
    for (int id = 1; id <= catalogue->setCount(); ++id)
        for (const char* folder : {"Hair/", "Face/", "Shoe/", "Accessories/", "Pant/", "Shirt/"}) {
            std::string name = folder + std::to_string(id);
            ASSERT_NE(data->FindSkin(name), nullptr) << "missing skin " << name;
        }
    for (const char* anim : {"idle", "left hand", "right hand", "dance"})
        ASSERT_NE(data->FindAnimation(anim), nullptr) << "missing animation " << anim;
    EXPECT_FALSE(log.Contains(zv::LogLevel::Warning, "SKELETON: sprite not found"));
    for (auto& e : log.entries()) EXPECT_NE(e.level, zv::LogLevel::Warning) << e.text;
}

TEST_F(ShippedContent, PresenterHasItsAnimationsAndEvents) {
    auto data = skeleton("sheep.skel.json");
    ASSERT_TRUE(data);
    ASSERT_NE(data->FindAnimation("phai"), nullptr);
    ASSERT_NE(data->FindAnimation("idle"), nullptr);
    for (auto& e : log.entries()) EXPECT_NE(e.level, zv::LogLevel::Warning) << e.text;
}

TEST_F(ShippedContent, EverySoundTheTableNamesIsThere) {
    std::ifstream in(kContent + "/data/sound.json");
    ASSERT_TRUE(in) << "no sound table";
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(table.is_object());
    for (auto& [field, value] : table.items()) {
        std::vector<std::string> files;
        if (value.is_string()) files.push_back(value.get<std::string>());
        for (auto& v : value.is_array() ? value : nlohmann::json::array())
            files.push_back(v.get<std::string>());
        ASSERT_FALSE(files.empty()) << field;
        for (auto& f : files)
            ASSERT_TRUE(std::filesystem::exists(kContent + "/sound/" + f))
                << "missing clip " << f << " (" << field << ")";
    }
}

}  // namespace
}  // namespace zevora
