// A small play screen for the level's unit tests: controller, presenter, the two cards,
// the character, the kind list and the flying icon, wired by the play screen's WireLevel to
// one set of channels, over a catalogue and kind order the test chooses. Levels are started as the play
// screen's panel starts them: the level-start channel first, then the level counter.
#pragma once

#include <memory>
#include <vector>

#include "content/data_item.h"
#include "content/item_icons.h"
#include "content/so_order_item.h"
#include "core/global_field_utils.h"
#include "level/character.h"
#include "level/item_pick_animation_ui.h"
#include "level/kind_make_up_ui.h"
#include "level/list_kind_make_up.h"
#include "level/option.h"
#include "level/spring_effect_option.h"
#include "level/zevora_controller.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/game_channels.h"
#include "scene/level_parts.h"
#include "services/ab_test_manager.h"
#include "support/game_fixture.h"

namespace zevora::testing {

// Presenter: "phai" lasts 1 s with "left" at 0.3 and "right" at 0.7.
inline const char* kSheepSkel = R"({
  "skeleton": {"name": "sheep", "width": 300, "height": 300},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 100}],
  "slots": [],
  "skins": [{"name": "default", "attachments": {}}],
  "animations": {
    "phai": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}},
             "events": [{"time": 0.3, "name": "left"}, {"time": 0.7, "name": "right"}]},
    "idle": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 2}]}}}
  }
})";

// Character: one slot per kind plus a shared "top" slot that hair and shirt both fill.
inline const char* kDollSkel = R"({
  "skeleton": {"name": "doll", "width": 200, "height": 1100},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 500}],
  "slots": [
    {"name": "hair", "bone": "body", "attachment": "hair"},
    {"name": "top", "bone": "body", "attachment": "top"},
    {"name": "shoe", "bone": "body", "attachment": "shoe"}
  ],
  "skins": [
    {"name": "default", "attachments": {"hair": {"hair": {"sprite": "doll/base", "width": 10, "height": 10}}}},
    {"name": "Hair/2", "attachments": {
      "hair": {"hair": {"sprite": "doll/hair2", "width": 10, "height": 10}},
      "top": {"top": {"sprite": "doll/hairtop2", "width": 10, "height": 10}}}},
    {"name": "Shirt/3", "attachments": {"top": {"top": {"sprite": "doll/shirt3", "width": 10, "height": 10}}}},
    {"name": "Shoe/3", "attachments": {"shoe": {"shoe": {"sprite": "doll/shoe3", "width": 10, "height": 10}}}}
  ],
  "animations": {
    "idle": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 2}]}}},
    "left hand": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.2, "angle": -5}]}}},
    "right hand": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.2, "angle": 5}]}}}
  }
})";

struct CatalogueRow {
    bool beauty = false;
    bool locked = false;  // every piece of the set
};

// Builds a complete play screen in memory and offers helpers that drive it through a level. A test
// may call SetCatalogue first, then Build once, then StartLevel, WaitForDeal and PickAndLand in
// turn; the component pointers are null until Build has run. Taps and landed items reach the taps
// and landed lists through the same channels that the components use, so a test can check both
// what the screen shows and what it announces.
class LevelScene : public GameFixture {
  protected:
    // Catalogue rows by set id (row 0 is set 1).
    void SetCatalogue(const std::vector<CatalogueRow>& rows) {
        // A new object each time, so call this before Build: the controller is given the pointer
        // there and would not see a later catalogue.
        catalogue = std::make_shared<DataItem>();
        for (const CatalogueRow& r : rows) {
            DataAdsInSetItem row;
            row.beautySet = r.beauty;
            row.hair = row.shirt = row.skirt = row.accessory = row.shoe = row.face = r.locked;
            catalogue->dataAds.push_back(row);
        }
    }

    void AddSprite(const std::string& name, float w, float h) {
        auto s = std::make_shared<zv::Sprite>();
        s->name = name;
        s->texture = std::make_shared<zv::Texture>();
        // The texture is left blank; the region's width and height carry the icon size that the
        // cards work from, such as the 440 by 220 in the badge test.
        s->region = {0, 0, w, h};
        engine->resources().Add<zv::Sprite>(name, s);
    }

    // A default catalogue: sets 1..3 not-beauty, 4..8 beauty, nothing locked; first-play
    // sets 1 and 4.
    void Build(std::vector<Kind> order = {Kind::hair, Kind::shirt, Kind::skirt, Kind::accessory, Kind::shoe,
                                          Kind::face}) {
        // Used when the test set no catalogue; eight rows give ids 1 to 8, which covers the
        // first-play sets 1 and 4.
        if (!catalogue) SetCatalogue({{false}, {false}, {false}, {true}, {true}, {true}, {true}, {true}});
        auto orderAsset = std::make_shared<SO_OrderItem>();
        orderAsset->orderItem = order;
        engine->resources().Add<SO_OrderItem>("OrderItem A", orderAsset);
        // Ids start at 1, hence the inclusive bound. The Has check in the loop keeps an icon that
        // the test registered earlier with a size of its own.
        for (int id = 1; id <= catalogue->setCount(); ++id)
            for (Kind k : kAllKinds)
                if (!engine->resources().Has(ItemIconName(k, id))) AddSprite(ItemIconName(k, id), 200, 180);
        // The doll's attachments name these sprites, so they are registered before its skeleton is
        // loaded from the same resources below.
        for (const char* s : {"doll/base", "doll/hair2", "doll/hairtop2", "doll/shirt3", "doll/shoe3"})
            AddSprite(s, 10, 10);

        zv::Scene& scene = engine->scene();
        root = scene.CreateObject("PlayScreen");
        // Everything is built under an inactive root, so that no component becomes active in the
        // hierarchy before its fields and channels are filled in.
        root->SetActive(false);

        zv::SceneObject* sheepObj = scene.CreateObject("Sheep", root);
        sheep = sheepObj->AddComponent<zv::SkeletonGraphic>(zv::SkeletonData::Load(kSheepSkel, nullptr));

        // Side 0 is left and 1 is right, the same numbers that clickPick carries into taps.
        for (int side = 0; side < 2; ++side) {
            zv::SceneObject* card = scene.CreateObject(side ? "RightOption" : "LeftOption", root);
            card->SetTag(side ? "RightOption" : "LeftOption");
            card->rect().Place(zv::AnchorPreset::MiddleCenter, {side ? 300.f : -300.f, 0}, {300, 380});
            card->AddComponent<zv::Image>();
            auto* button = card->AddComponent<zv::Button>();
            Option* o = card->AddComponent<Option>();
            card->AddComponent<SpringEffectOption>();
            o->ButtonOption = button;
            o->rightOption = side == 1;
            zv::SceneObject* icon = scene.CreateObject("Icon", card);
            o->iconItem = icon->AddComponent<zv::Image>();
            o->adsIcon = scene.CreateObject("Badge", card);
            (side ? right : left) = o;
        }

        zv::SceneObject* charObj = scene.CreateObject("Character", root);
        charObj->SetTag("Character");
        doll = charObj->AddComponent<zv::SkeletonGraphic>(
            zv::SkeletonData::Load(kDollSkel, &engine->resources()));
        character = charObj->AddComponent<Character>();
        character->skeletonCharacter = doll;

        zv::SceneObject* listObj = scene.CreateObject("ListKind", root);
        listObj->rect().Place(zv::AnchorPreset::LowerCenter, {0, 150}, {1000, 200});
        list = listObj->AddComponent<ListKindMakeUp>();
        for (size_t i = 0; i < order.size(); ++i) {
            zv::SceneObject* slotObj = scene.CreateObject("Slot" + std::to_string(i), listObj);
            // The step of 160 leaves 10 units between slots 150 wide; six slots sit at 80, 240,
            // 400, 560, 720 and 880 in a row 1000 wide.
            slotObj->rect().Place(zv::AnchorPreset::MiddleLeft, {80.f + 160.f * static_cast<float>(i), 0},
                                  {150, 150});
            KindMakeUpUI* slot = slotObj->AddComponent<KindMakeUpUI>();
            slot->textKind = scene.CreateObject("Label", slotObj)->AddComponent<zv::Text>();
            // Pointers to the slot's own fields let one loop create and assign all nine images; a
            // field left out here would not be assigned.
            zv::Weak<zv::Image>* pictos[] = {&slot->hair,      &slot->shirt,     &slot->pant,
                                             &slot->accessory, &slot->shoe,      &slot->face,
                                             &slot->frameWait, &slot->frameDone, &slot->tickDone};
            int n = 0;
            for (auto* p : pictos)
                *p = scene.CreateObject("Part" + std::to_string(n++), slotObj)->AddComponent<zv::Image>();
            slots.push_back(slot);
        }

        zv::SceneObject* pickObj = scene.CreateObject("ItemPick", root);
        pickObj->SetTag("ItemPick");
        pickObj->AddComponent<zv::Image>()->SetEnabled(false);
        flight = pickObj->AddComponent<ItemPickAnimationUI>();
        // PickAndLand waits 0.6 s for this, so a longer flight needs a longer wait there.
        flight->timeMove = 0.5f;

        zv::SceneObject* controllerObj = scene.CreateObject("Controller", root);
        controller = controllerObj->AddComponent<ZevoraController>();
        controller->dataItem = catalogue;
        // Shared with the controller, so a test can still change the sets through firstPlay after
        // Build and before StartLevel.
        firstPlay = std::make_shared<SO_DataFirstPlaySet>();
        firstPlay->set1 = 1;
        firstPlay->set2 = 4;
        controller->sO_DataFirstPlaySet = firstPlay;

        // Has to come before the root is switched on below, and joins the components to the
        // channels that the two listeners here also use.
        WireLevel({controller, left, right, character, list, flight, sheep}, channels);

        listening += channels.selectOptionDone->Subscribe([this](Kind k, int id) {
            landed.push_back({k, id});
        });
        listening += channels.clickPick->Subscribe([this](int side) { taps.push_back(side); });

        root->SetActive(true);
        Frame();
    }

    void StartLevel() {
        root->SetActive(true);
        // The order is taken before startGame is raised, and the counter moves after it, so
        // listeners still see the count from before this level.
        ABTestManager::TakeLevelOrder();
        channels.startGame->Raise();
        GlobalFieldUtils::SetTIME_START_GAME_LEVEL(GlobalFieldUtils::TIME_START_GAME_LEVEL() + 1);
    }
    // After the first level: the bags decide every pair.
    void FinishFirstPlay() { ZevoraController::SetPLAY_FIRST_TIME_LR(true); }

    // The deal's cards show after 0.4 s and accept taps once "phai" (1 s) has completed.
    void WaitForDeal() { Run(1.1); }
    // Tap, the one-second pick sequence, the flight.
    void PickAndLand(Option* card) {
        // Needs an unlocked card that already takes taps; a locked one would wait for its video
        // and nothing would land. The pair hides after 1.0 s, the flight takes 0.5 s, and 0.1 s is
        // spare.
        card->OnClickOption();
        Run(1.0 + 0.6);
    }

    GameChannels channels;
    std::shared_ptr<DataItem> catalogue;
    std::shared_ptr<SO_DataFirstPlaySet> firstPlay;
    zv::SceneObject* root = nullptr;
    zv::SkeletonGraphic* sheep = nullptr;
    zv::SkeletonGraphic* doll = nullptr;
    Option* left = nullptr;
    Option* right = nullptr;
    Character* character = nullptr;
    ListKindMakeUp* list = nullptr;
    // In the order given to Build, so slots[2] is the third kind; Build appends, and a second call
    // would leave the old slots in front.
    std::vector<KindMakeUpUI*> slots;
    ItemPickAnimationUI* flight = nullptr;
    ZevoraController* controller = nullptr;
    // Kind and set id of each item, appended when its flight ends and not when the card is tapped.
    std::vector<std::pair<Kind, int>> landed;
    std::vector<int> taps;
    // Declared after landed and taps, so it is destroyed before the lists that its callbacks write
    // to.
    zv::Connections listening;
};

}  // namespace zevora::testing
