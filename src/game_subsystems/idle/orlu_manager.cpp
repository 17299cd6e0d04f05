#include "idle/orlu_manager.h"

#include <algorithm>
#include <cmath>

#include "core/money_data.h"
#include "core/outfit_skin.h"
#include "core/saved_prefs.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/time/stored_date.h"

namespace zevora {

int32_t OrluManager::SET_21() {
    return saved::GetInt("SET_21");
}
int32_t OrluManager::SET_22() {
    return saved::GetInt("SET_22");
}
int32_t OrluManager::SET_23() {
    return saved::GetInt("SET_23");
}
void OrluManager::SetSET_21(int32_t v) {
    saved::SetInt("SET_21", v);
}
void OrluManager::SetSET_22(int32_t v) {
    saved::SetInt("SET_22", v);
}
void OrluManager::SetSET_23(int32_t v) {
    saved::SetInt("SET_23", v);
}

void OrluManager::Awake() {
    startEconomy();
    std::string text = zv::prefs().GetString(KEY_SAVE_CHARACTER, "");
    if (zv::prefs().HasKey(KEY_SAVE_CHARACTER)) {
        if (auto saved = ReadDataSave(text)) {
            DataSave = std::move(*saved);
        } else {
            // Keep the unreadable roster where a player's support request can find it,
            // instead of overwriting it with the next save.
            zv::prefs().SetString(std::string(KEY_SAVE_CHARACTER) + "_UNREADABLE", text);
            zv::prefs().Save();
            zv::Log::Error(
                "IDLE: the saved looks could not be read; kept under KEY_SAVE_CHARACTER_UNREADABLE");
        }
        UpdateTextMoneyPerSecond();
    }
}

void OrluManager::OnDisable() {
    SaveLastTimePlay();
}

bool OrluManager::CheckReward(Kind _kind) const {
    return std::find(listKinds->begin(), listKinds->end(), _kind) != listKinds->end();
}

void OrluManager::SaveCharacter(const DataCharacter& _data) {
    auto entry = std::make_shared<DataSaveCharacter>();
    entry->data = _data;
    DataSave.dataSaveCharacter.push_back(std::move(entry));
    SaveData();
}

void OrluManager::SaveData() {
    zv::prefs().SetString(KEY_SAVE_CHARACTER, WriteDataSave(DataSave));
    zv::prefs().Save();
    UpdateTextMoneyPerSecond();
}

void OrluManager::UpdateTextMoneyPerSecond() {
    int32_t shown = static_cast<int32_t>(std::count_if(DataSave.dataSaveCharacter.begin(),
                                                       DataSave.dataSaveCharacter.end(),
                                                       [](const auto& c) { return c && c->show; }));
    MoneyPerSecond = MONEY_IDLE_CHARACTER * shown;
    if (so_changeData) so_changeData->Raise(MoneyPerSecond);
}

std::shared_ptr<DataSaveCharacter> OrluManager::GetNewCharacterSave() const {
    const auto& list = DataSave.dataSaveCharacter;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && !(*it)->show) return *it;
    return std::make_shared<DataSaveCharacter>();
}

int32_t OrluManager::GetNumberCharacterUnactive() const {
    return static_cast<int32_t>(std::count_if(DataSave.dataSaveCharacter.begin(),
                                              DataSave.dataSaveCharacter.end(),
                                              [](const auto& c) { return c && !c->show; }));
}

void OrluManager::UpdateSkeletonNewCharacter(zv::SkeletonGraphic* skeleton) const {
    if (!skeleton) return;
    UpdateSkeletonWithData(skeleton, GetNewCharacterSave().get());
}

void OrluManager::UpdateSkeletonWithData(zv::SkeletonGraphic* skeleton, const DataSaveCharacter* _data) {
    if (!skeleton || !_data) return;
    DressSkeleton(*skeleton, _data->data);
}

int32_t OrluManager::GetMoneyOffLine() {
    if (!zv::prefs().HasKey("SAVE_TIME_PLAY_LAST_ORLUS")) return 0;
    auto stored = zv::ParseStoredDate(zv::prefs().GetString("SAVE_TIME_PLAY_LAST_ORLUS", ""));
    auto offsetAt = [](zv::Ticks utc) { return zv::time().localOffset(utc); };
    std::optional<zv::StoredDate> left = stored ? zv::Decode(*stored, offsetAt) : std::nullopt;
    if (!left) {
        zv::Log::Warning("IDLE: the time of leaving is unreadable - no offline earnings this time");
        return 0;
    }
    int64_t elapsed = (zv::time().localNow() - left->ticks) / zv::kTicksPerSecond;
    elapsed = std::clamp<int64_t>(elapsed, 0, 10800);
    int32_t product = static_cast<int32_t>(elapsed) * MoneyPerSecond;
    int32_t amount = static_cast<int32_t>(std::trunc(static_cast<float>(product) * 1.2f));
    MoneyData::AddMoney(amount);
    return amount;
}

void OrluManager::SaveLastTimePlay() {
    auto offsetAt = [](zv::Ticks utc) { return zv::time().localOffset(utc); };
    zv::prefs().SetString("SAVE_TIME_PLAY_LAST_ORLUS",
                          zv::FormatStoredDate(zv::EncodeLocal(zv::time().localNow(), offsetAt)));
}

}  // namespace zevora
