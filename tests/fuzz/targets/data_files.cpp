// The game's data files (catalogue, order lists, first play, view rewards, tuning) read as
// the game reads them: a file breaks a rule (and the built-in copy is used) or gives data
// that keeps the rules the game relies on. A parser may throw on a shape it did not check;
// the loader takes that as a broken file, so the same catch stands here.
#include <nlohmann/json.hpp>

#include "content/data_item.h"
#include "content/game_data.h"
#include "content/so_order_item.h"
#include "content/so_reward_view.h"
#include "fuzz_support.h"

namespace {

template <class Parse>
auto parsed(Parse&& parse) -> decltype(parse()) {
    try {
        return parse();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = zevora::fuzz::Text(data, size);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    std::string error;
    auto catalogue = parsed([&] { return zevora::ParseCatalogue(j, &error); });
    if (catalogue) {
        ZEVORA_FUZZ_CHECK(catalogue->setCount() >= 28);
        ZEVORA_FUZZ_CHECK(static_cast<int>(catalogue->dataAds.size()) == catalogue->setCount());
    }
    for (const char* name : {"OrderItem A", "OrderItem B"})
        if (auto order = parsed([&] { return zevora::ParseOrderItem(j, name, &error); }))
            ZEVORA_FUZZ_CHECK(!order->orderItem.empty() && order->orderItem.size() <= 6);
    // The first-play and reward files are checked against the shipped catalogue, and alone.
    static const auto shipped =
        zevora::ParseCatalogue(nlohmann::json::parse(zevora::EmbeddedDataFile("catalogue.json")), nullptr);
    for (const zevora::DataItem* cat :
         {shipped.get(), catalogue.get(), static_cast<zevora::DataItem*>(nullptr)}) {
        if (auto first = parsed([&] { return zevora::ParseFirstPlay(j, cat, &error); }); first && cat) {
            ZEVORA_FUZZ_CHECK(first->set1 >= 1 && first->set1 <= cat->setCount());
            ZEVORA_FUZZ_CHECK(first->set2 >= 1 && first->set2 <= cat->setCount());
        }
        if (auto view = parsed([&] { return zevora::ParseRewardView(j, cat, &error); }); view && cat)
            for (int id : view->idSet) ZEVORA_FUZZ_CHECK(id >= 1 && id <= cat->setCount());
    }
    // Tuning and the other free-form tables are read by path with defaults.
    zevora::DataTable table(j);
    for (const char* path : {"TARGET_FRAME_RATE", "idle.moneyPerSecond", "a.b.c", "", "."}) {
        (void)table.Float(path, 1.0f);
        (void)table.Int(path, 1);
        (void)table.String(path, "x");
    }
    return 0;
}
