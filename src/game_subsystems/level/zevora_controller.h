// Runs a level: fixes the level's beauty set, then kind by kind in the kind order draws a
// not-beauty set, decides the sides and the lock, and deals the pair to the two cards with
// the presenter's "phai". The draws work like bags without replacement, one for the beauty
// sets and one per kind for the not-beauty sets; the bags live for the run only.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/data_item.h"
#include "content/event_chanels.h"
#include "content/so_order_item.h"
#include "core/wiring.h"
#include "level/i_option.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

namespace zv {
class SkeletonGraphic;
class TrackEntry;
struct Event;
}  // namespace zv

namespace zevora {

class IScreenNavigator;

class ZevoraController : public zv::Component {
  public:
    // True until the first level was finished or refreshed ("PLAY_FIRST_TIME_LR" absent).
    // The writer ignores its value and stores 1, saved at once.
    static bool PLAY_FIRST_TIME_LR();
    static void SetPLAY_FIRST_TIME_LR(bool ignored);

    int32_t currentIDSetUgly = 0;
    int32_t currentIDSetBeauty = 0;
    std::shared_ptr<DataItem> dataItem;
    std::shared_ptr<SO_EventChanel> so_chanel_startgame;
    std::shared_ptr<SO_EventChanel> so_click_refeshItem;
    std::shared_ptr<SO_EventChanel> so_ShowItem;
    std::shared_ptr<SO_Event_Int_Chanel> so_Unlock_NoelSkin;
    std::shared_ptr<SO_Event_Kind_Chanel> so_chanel_selectOptionDone;
    std::shared_ptr<SO_EventChanel> so_chanel_leaveLevel;  // the level is abandoned
    Kind currentKind = Kind::hair;
    zv::Weak<zv::SkeletonGraphic> skeletonSheep;
    std::string leftEvent = "left";
    std::string rightEvent = "right";
    std::shared_ptr<SO_DataFirstPlaySet> sO_DataFirstPlaySet;
    // The two cards (each hidden on its first use) and the character, handed over by the
    // play screen's builder.
    InterfaceRef<IOption> leftOptionRef;
    InterfaceRef<IOption> rightOptionRef;
    InterfaceRef<ICharacter> characterRef;
    IScreenNavigator* screens = nullptr;  // loads the result screen's pages for the finale

    std::vector<int32_t> listSetBeauty;
    std::vector<int32_t> listSetNotBeauty;
    std::vector<int32_t> listSetBeautyCurrent;
    // The not-beauty bags, one per kind, indexed by the kind's value; the six names below
    // are the same bags.
    std::array<std::vector<int32_t>, std::size(kAllKinds)> listSetNotBeautyByKind;
    std::vector<int32_t>& listSetNotBeautyHair = listSetNotBeautyByKind[static_cast<size_t>(Kind::hair)];
    std::vector<int32_t>& listSetNotBeautyShirt = listSetNotBeautyByKind[static_cast<size_t>(Kind::shirt)];
    std::vector<int32_t>& listSetNotBeautySkirt = listSetNotBeautyByKind[static_cast<size_t>(Kind::skirt)];
    std::vector<int32_t>& listSetNotBeautyAccessory =
        listSetNotBeautyByKind[static_cast<size_t>(Kind::accessory)];
    std::vector<int32_t>& listSetNotBeautyShoe = listSetNotBeautyByKind[static_cast<size_t>(Kind::shoe)];
    std::vector<int32_t>& listSetNotBeautyFace = listSetNotBeautyByKind[static_cast<size_t>(Kind::face)];

    void StartGame();
    void RandomDataItem();
    void DetectZevoraItem(Kind _kind);
    int GetIdSetBeauty();
    int GetIdSetNotBeauty(Kind _kind);
    bool GetShowAds(Kind _kind, int _id) const;

    void FillListCurrentBeauty();
    void FillNotBeau();
    void FillHair();
    void FillShirt();
    void FillSkirt();
    void FillShoe();
    void FillAccessory();
    void FillFace();
    // Puts every not-beauty set back into the kind's bag (the six Fill* above).
    void FillNotBeauty(Kind kind);

    void HandleEvent(zv::TrackEntry& entry, const zv::Event& e);
    void ZevoraController_Complete(zv::TrackEntry& entry);

    // The not-beauty bag of a kind; null for a value outside the six kinds.
    std::vector<int32_t>* NotBeautyBag(Kind kind);

    IOption* leftOption() { return LeftOption(); }
    IOption* rightOption() { return RightOption(); }

  protected:
    void Awake() override;

  private:
    IOption* LeftOption();
    IOption* RightOption();
    ICharacter* Character();
    zv::Routine ShowItemDelay();

    void OnSelectOptionDone(Kind kind, int id);
    void OnRefresh();
    void OnLeaveLevel();
    void OnClaimSetReward(int32_t id);
    void OnUnlockNoelSkin(int32_t id);

    bool _leftLooked = false;
    bool _rightLooked = false;
    bool _warnedEmptyBeauty = false;
    bool _warnedEmptyNotBeauty = false;
    zv::Connections _connections;  // released with the component
};

}  // namespace zevora
