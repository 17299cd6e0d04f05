// An outfit set's pages: its parts' group and wherever its icons are.
#include "core/set_pages.h"

#include <gtest/gtest.h>

#include "content/item_icons.h"
#include "support/game_fixture.h"
#include "support/recording_streamer.h"

namespace zevora {
namespace {

class SetPages : public testing::GameFixture {
  protected:
    SetPages() { engine->SetService<zv::ITextureStreamer>(&streamer); }
    ~SetPages() override { engine->SetService<zv::ITextureStreamer>(nullptr); }

    std::shared_ptr<zv::Texture> Page(const std::string& group) {
        auto t = std::make_shared<zv::Texture>();
        t->file = group + ".webp";
        t->group = group;
        engine->resources().textureGroups[group].push_back(t);
        return t;
    }
    void Icon(Kind kind, int id, const std::shared_ptr<zv::Texture>& page) {
        auto sprite = std::make_shared<zv::Sprite>();
        sprite->texture = page;
        engine->resources().Add(ItemIconName(kind, id), sprite);
    }

    testing::RecordingStreamer streamer;
};

// A set whose icons are on a page of another group asks for that page too, once; the icons of
// other sets and icons that do not ship change nothing.
TEST_F(SetPages, AskForThePartsAndThePagesOfTheIcons) {
    auto parts = Page("set_25");
    auto icons = Page("noel_icons");
    auto other = Page("set_3");
    for (Kind kind : kAllKinds)
        if (kind != Kind::shoe) Icon(kind, 25, icons);
    Icon(Kind::hair, 3, other);

    PrefetchSetPages(25);
    EXPECT_EQ(streamer.asked, (std::set<const zv::Texture*>{parts.get(), icons.get()}));
    EXPECT_EQ(streamer.keeps, 0);

    streamer.Clear();
    PrefetchSetPages(40);  // nothing ships for it
    EXPECT_TRUE(streamer.asked.empty());
}

}  // namespace
}  // namespace zevora
