// Everything the data names must ship: every icon, skin, animation, clip and interface
// sprite the catalogue and the tables refer to. Fails on the first missing piece, naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/data_item.h"
#include "content/event_calendar.h"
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

// The Christmas popup shows the five rewards' thirty icons at once: they are on a small page
// of their own, holding nothing else, so opening the popup needs neither the five outfit pages
// decoded at that moment nor kept in memory ahead of it; a claimed reward's tick is with the
// popups, which stay loaded, not on the play screen's page.
TEST_F(ShippedContent, TheChristmasRewardIconsHaveAPageOfTheirOwn) {
    ASSERT_GT(sprites, 0) << "no atlases in " << kContent << "/art";
    std::set<const zv::Texture*> pages;
    for (int r = 0; r < kEventRewards; ++r)
        for (Kind k : kAllKinds) {
            auto icon = res.LoadSprite(ItemIconName(k, kFirstEventRewardSet + r));
            ASSERT_TRUE(icon && icon->texture) << ItemIconName(k, kFirstEventRewardSet + r);
            EXPECT_EQ(icon->texture->group, "noel_icons") << icon->name;
            pages.insert(icon->texture.get());
        }
    EXPECT_EQ(pages.size(), 1u);
    auto tick = res.LoadSprite("ui/slot_tick");
    ASSERT_TRUE(tick && tick->texture);
    EXPECT_EQ(tick->texture->group, "popups");
    for (const std::string& name : res.List("")) {
        auto sprite = res.LoadSprite(name);
        if (sprite && pages.count(sprite->texture.get())) {
            EXPECT_EQ(name.rfind("itemicon/", 0), 0u) << name << " shares the Christmas icons' page";
        }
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
