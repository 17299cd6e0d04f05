/*
 * Keeps the roster of looks, the income derived from it and the pay for time away. Awake reads the
 * stored roster; SaveData writes it and recounts the income, so a change to the roster has to end
 * with that call. GetMoneyOffLine pays for the span since leaving, using the moment left by
 * SaveLastTimePlay and a second one up to which pay was already given. Amounts are computed in
 * wider types and held to the 32-bit range.
 */
#include "idle/orlu_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/money_data.h"
#include "core/outfit_skin.h"
#include "core/saved_prefs.h"
#include "idle/stored_moment.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/time/stored_date.h"

namespace zevora {

namespace {
// For example, 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int32_t saturated(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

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
    // A first run has no record, which is no error: the roster stays as constructed.
    if (zv::prefs().HasKey(KEY_SAVE_CHARACTER)) {
        std::string problem;
        auto saved = ReadDataSave(text, &problem);
        // A record read only in part is still used; a filled problem then sends the original text
        // aside.
        if (saved) DataSave = std::move(*saved);
        if (!saved || !problem.empty()) {
            // Keep the record as it was where a player's support request can find it,
            // before the next save writes over it with what could be read.
            const std::string aside = saved::KeepAside(KEY_SAVE_CHARACTER, text);
            zv::Log::Error("IDLE: the saved looks could not be read whole (" +
                           zv::EscapeForLog(problem, 120) + "); kept under " + aside + " and going on with " +
                           std::to_string(DataSave.dataSaveCharacter.size()) + " looks");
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
    int64_t shown = std::count_if(DataSave.dataSaveCharacter.begin(), DataSave.dataSaveCharacter.end(),
                                  [](const auto& c) { return c && c->show; });
    // The result leaves x2Money out, as paidPerTick adds the doubling. With three looks placed it
    // is three times MONEY_IDLE_CHARACTER; waiting looks and null entries earn nothing.
    MoneyPerSecond = saturated(MONEY_IDLE_CHARACTER * shown);
    if (so_changeData) so_changeData->Raise(MoneyPerSecond);
}

std::shared_ptr<DataSaveCharacter> OrluManager::GetNewCharacterSave() const {
    const auto& list = DataSave.dataSaveCharacter;
    // Searched from the back, so the newest waiting look wins. With none waiting the caller gets a
    // blank entry that is not part of the roster, so changes to it are not saved.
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

int32_t OrluManager::paidPerTick() const {
    // Doubled in 64 bits before the limit: 1500000000 a second pays 2147483647, not an overflowed
    // value.
    return saturated((x2Money ? 2 : 1) * static_cast<int64_t>(MoneyPerSecond));
}

int32_t OrluManager::OfflineAmount(int64_t elapsedSeconds, int32_t moneyPerSecond) {
    const int64_t product = elapsedSeconds * static_cast<int64_t>(moneyPerSecond);
    // 100 seconds at 50 a second give 5000, and 6000 with the factor 1.2. The limits are tested on
    // the double, since casting a value outside the int32_t range is undefined.
    const double amount = std::trunc(static_cast<float>(product) * 1.2f);
    if (amount >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (amount <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(amount);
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
    const zv::Ticks now = zv::time().localNow();
    zv::Ticks from = left->ticks;
    std::optional<zv::Ticks> paidUntil = ReadStoredMoment(KEY_OFFLINE_PAID_UNTIL);
    // Pay starts at the later of the two moments: left at 10:00, paid until 10:30 and back at
    // 11:00 gives 1800 seconds.
    if (paidUntil && *paidUntil > from) from = *paidUntil;
    if (paidUntil && *paidUntil > now)
        zv::Log::Message(
            "IDLE: the clock stands before the end of the offline time already paid - "
            "nothing is paid for this absence");
    int64_t elapsed = (now - from) / zv::kTicksPerSecond;
    // A clock set back gives a negative span, which counts as 0; a long absence is cut at
    // MAX_OFFLINE_SECONDS.
    elapsed = std::clamp<int64_t>(elapsed, 0, MAX_OFFLINE_SECONDS);
    const int32_t amount = OfflineAmount(elapsed, MoneyPerSecond);
    // The span up to now is settled: stored with the coins in the one save AddMoney makes.
    if (!paidUntil || now > *paidUntil) StoreMomentNow(KEY_OFFLINE_PAID_UNTIL);
    // Has to precede AddMoney, whose save is the one that stores this moment as well.
    SaveLastTimePlay();
    MoneyData::AddMoney(amount);
    return amount;
}

void OrluManager::SaveLastTimePlay() {
    auto offsetAt = [](zv::Ticks utc) { return zv::time().localOffset(utc); };
    zv::prefs().SetString("SAVE_TIME_PLAY_LAST_ORLUS",
                          zv::FormatStoredDate(zv::EncodeLocal(zv::time().localNow(), offsetAt)));
}

}  // namespace zevora
