// Where a landed piece puffs on the model: the middle of its part skin in the current pose.
#include "level/piece_poof.h"

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"

namespace zevora {
namespace {

TEST(PieceCentre, IsTheMiddleOfThePartSkinsPiecesInThePose) {
    const char* json = R"({
      "skeleton": {"name": "doll"},
      "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 1000},
                {"name": "foot_l", "parent": "root", "x": -40}, {"name": "foot_r", "parent": "root", "x": 60}],
      "slots": [{"name": "hair", "bone": "head"}, {"name": "foot_l", "bone": "foot_l"},
                {"name": "foot_r", "bone": "foot_r"}],
      "skins": [
        {"name": "default", "attachments": {}},
        {"name": "Hair/3", "attachments": {"hair": {"hair": {"sprite": "h", "x": 0, "y": 20, "width": 200, "height": 100}}}},
        {"name": "Shoe/3", "attachments": {
          "foot_l": {"foot_l": {"sprite": "s", "y": 30, "width": 60, "height": 60}},
          "foot_r": {"foot_r": {"sprite": "s", "y": 30, "rotation": 90, "width": 60, "height": 40}}}}],
      "animations": {}
    })";
    zv::LogCapture log;
    std::string error;
    auto data = zv::SkeletonData::Load(json, nullptr, &error);
    ASSERT_TRUE(data) << error;
    zv::Skeleton skeleton(data);
    skeleton.UpdateWorldTransform();

    auto hair = PieceCentre(skeleton, Kind::hair, 3);
    ASSERT_TRUE(hair);
    EXPECT_FLOAT_EQ(hair->x, 0);
    EXPECT_FLOAT_EQ(hair->y, 1020);
    // both feet: from the left shoe's left edge to the turned right shoe's right edge
    auto shoes = PieceCentre(skeleton, Kind::shoe, 3);
    ASSERT_TRUE(shoes);
    EXPECT_NEAR(shoes->x, (-70 + 80) / 2.0, 1e-3);
    EXPECT_NEAR(shoes->y, 30, 1e-3);
    // the pose counts: a moved head moves the hair
    skeleton.FindBone("head")->y += 50;
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(PieceCentre(skeleton, Kind::hair, 3)->y, 1070, 1e-3);

    EXPECT_FALSE(PieceCentre(skeleton, Kind::face, 3)) << "no such skin";
    EXPECT_FALSE(PieceCentre(skeleton, Kind::hair, 0)) << "nothing picked";
}

}  // namespace
}  // namespace zevora
