/*
 * Loads the game's JSON files, checks those with strict rules and registers the results as named
 * resources. ReadDataFile supplies the JSON, a parser turns it into an object or into null with an
 * error text, and loadChecked repeats the parse on the built-in copy when the first one fails. The
 * catalogue has to be loaded first, because the first-play and reward parsers test their set ids
 * against it. DataTable is the looser way: it keeps raw JSON, and its typed getters fall back to
 * the caller's default at each read.
 */
#include "content/game_data.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "content/data_item.h"
#include "content/so_order_item.h"
#include "content/so_reward_view.h"
#include "platform/io/regular_file.h"
#include "platform/json/json_reader.h"
#include "platform/log/log.h"

namespace zevora {

// ---------------------------------------------------------------- DataTable

const nlohmann::json* DataTable::Find(std::string_view path) const {
    // Goes down one object per dotted part: "transition.spring.frequency" passes through
    // transition and spring. An empty path gives the root, arrays are not entered, and a key that
    // itself contains a dot cannot be reached. The result points into root_, so it must not
    // outlive the table.
    const nlohmann::json* node = &root_;
    while (!path.empty()) {
        size_t dot = path.find('.');
        // Without a dot, npos makes substr take the whole rest as the last key.
        std::string key(path.substr(0, dot));
        if (!node->is_object() || !node->contains(key)) return nullptr;
        node = &(*node)[key];
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

float DataTable::Float(std::string_view path, float def) const {
    const nlohmann::json* n = Find(path);
    float v = def;
    return (n && zv::ReadFloat(*n, v)) ? v : def;
}

int DataTable::Int(std::string_view path, int def) const {
    const nlohmann::json* n = Find(path);
    int32_t v = def;
    // A number written as 3.0 is a float to the library, so it gives def and not 3.
    return (n && n->is_number_integer() && zv::ReadInt(*n, v)) ? v : def;
}

std::string DataTable::String(std::string_view path, const std::string& def) const {
    const nlohmann::json* n = Find(path);
    return (n && n->is_string()) ? n->get<std::string>() : def;
}

// ---------------------------------------------------------------- parsers

namespace {

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// An integer the json holds that an int can take as it is (4294967297 is not set 1).
bool fitsInt(const nlohmann::json& n) {
    // Unsigned values are compared before any signed read, where 2^63 and above would turn
    // negative.
    if (n.is_number_unsigned())
        return n.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!n.is_number_integer()) return false;
    int64_t v = n.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// ParseCatalogue pairs these names with its flags by index, so both lists must keep the same
// order; a swap would lock the wrong piece.
const char* const kKindFields[] = {"hair", "shirt", "skirt", "accessory", "shoe", "face"};

}  // namespace

std::shared_ptr<DataItem> ParseCatalogue(const nlohmann::json& j, std::string* error) {
    const std::string file = "catalogue.json";
    if (!j.is_object() || !j.contains("sets") || !j["sets"].is_array()) {
        fail(error, file + ": needs a \"sets\" array");
        return nullptr;
    }
    auto item = std::make_shared<DataItem>();
    const auto& sets = j["sets"];
    for (size_t i = 0; i < sets.size(); ++i) {
        const auto& row = sets[i];
        // The id must repeat the position because a set is looked up by row: set 21 is
        // dataAds[20]. A gap or a swap would make ids point at other sets.
        int expected = static_cast<int>(i) + 1;
        if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer() ||
            !fitsInt(row["id"]) || row["id"].get<int>() != expected) {
            fail(error, file + ": set at position " + std::to_string(i) + " must have \"id\": " +
                            std::to_string(expected) + " (ids are 1, 2, 3, ... in order)");
            return nullptr;
        }
        DataAdsInSetItem ads;
        bool* flags[] = {&ads.hair, &ads.shirt, &ads.skirt, &ads.accessory, &ads.shoe, &ads.face};
        for (int k = 0; k < 6; ++k) {
            // A kind that is left out counts as unlocked. The type is tested first because value()
            // throws on a wrong type, and that error would not name the set.
            if (row.contains(kKindFields[k]) && !row[kKindFields[k]].is_boolean()) {
                fail(error, file + ": set " + std::to_string(expected) + " \"" + kKindFields[k] +
                                "\" must be true or false");
                return nullptr;
            }
            *flags[k] = row.value(kKindFields[k], false);
        }
        if (!row.contains("beautySet") || !row["beautySet"].is_boolean()) {
            fail(error, file + ": set " + std::to_string(expected) + " needs \"beautySet\": true or false");
            return nullptr;
        }
        ads.beautySet = row["beautySet"].get<bool>();
        item->dataAds.push_back(ads);
        if (row.contains("name") && !row["name"].is_string()) {
            fail(error, file + ": set " + std::to_string(expected) + " \"name\" must be a text");
            return nullptr;
        }
        // One name is added per row, so names[i] belongs to dataAds[i]. A seventh row without a
        // name becomes "Set 7".
        item->names.push_back(row.value("name", "Set " + std::to_string(expected)));
    }
    // This must come before the next loop, which reads up to dataAds[27] without a bounds test.
    if (item->setCount() < 28) {
        fail(error,
             file + ": the game needs at least 28 sets (has " + std::to_string(item->setCount()) + ")");
        return nullptr;
    }
    for (int id = 21; id <= 28; ++id)
        if (!item->dataAds[static_cast<size_t>(id - 1)].beautySet) {
            fail(error, file + ": set " + std::to_string(id) +
                            " must be a beauty set (21-23 are special-offer sets, 24-28 Christmas sets)");
            return nullptr;
        }
    std::vector<int32_t> beau, notBeau;
    item->Process(beau, notBeau);
    // The first level takes its not-beauty set out of every kind's bag; one more keeps the bags fed.
    if (notBeau.size() < 2) {
        fail(error, file + ": needs at least two not-beauty sets");
        return nullptr;
    }
    return item;
}

// Only the list called name is checked, so a broken "OrderItem B" falls back to the built-in copy
// while "OrderItem A" can still come from disk.
std::shared_ptr<SO_OrderItem> ParseOrderItem(const nlohmann::json& j, const std::string& name,
                                             std::string* error) {
    const std::string file = "order_items.json";
    if (!j.is_object() || !j.contains(name) || !j[name].is_array() || j[name].empty()) {
        fail(error, file + ": \"" + name + "\" must be a non-empty list of kinds");
        return nullptr;
    }
    auto order = std::make_shared<SO_OrderItem>();
    std::set<Kind> seen;
    for (const auto& entry : j[name]) {
        std::optional<Kind> kind = entry.is_string() ? KindFromName(entry.get<std::string>()) : std::nullopt;
        if (!kind) {
            fail(error, file + ": \"" + name + "\" has an unknown kind " + entry.dump());
            return nullptr;
        }
        // insert gives false in second when the kind is already there. The set serves only this
        // test; the file's order is kept in orderItem.
        if (!seen.insert(*kind).second) {
            fail(error,
                 file + ": \"" + name + "\" lists " + KindName(*kind) + " twice (each kind at most once)");
            return nullptr;
        }
        order->orderItem.push_back(*kind);
    }
    return order;
}

std::shared_ptr<SO_DataFirstPlaySet> ParseFirstPlay(const nlohmann::json& j, const DataItem* catalogue,
                                                    std::string* error) {
    const std::string file = "first_play.json";
    if (!j.is_object() || !j.contains("set1") || !j.contains("set2") || !j["set1"].is_number_integer() ||
        !j["set2"].is_number_integer() || !fitsInt(j["set1"]) || !fitsInt(j["set2"])) {
        fail(error, file + ": needs integer \"set1\" and \"set2\"");
        return nullptr;
    }
    auto first = std::make_shared<SO_DataFirstPlaySet>();
    first->set1 = j["set1"].get<int>();
    first->set2 = j["set2"].get<int>();
    // Without a catalogue only the presence and type of the two ids are checked.
    if (catalogue) {
        auto inRange = [&](int id) { return id >= 1 && id <= catalogue->setCount(); };
        // The range test has to precede the lookups, which index with id - 1: an id of 0 would
        // become a huge size_t.
        if (!inRange(first->set1) || !inRange(first->set2)) {
            fail(error, file + ": \"set1\" and \"set2\" must be set ids of the catalogue");
            return nullptr;
        }
        const auto& ugly = catalogue->dataAds[static_cast<size_t>(first->set1 - 1)];
        const auto& pretty = catalogue->dataAds[static_cast<size_t>(first->set2 - 1)];
        if (ugly.beautySet || !pretty.beautySet) {
            fail(error, file + ": \"set1\" must be a not-beauty set and \"set2\" a beauty set");
            return nullptr;
        }
        for (Kind k : kAllKinds)
            if (ugly.Locked(k) || pretty.Locked(k)) {
                fail(error, file + ": the first level's sets must have no ad-locked pieces");
                return nullptr;
            }
    }
    return first;
}

std::shared_ptr<SO_RewardView> ParseRewardView(const nlohmann::json& j, const DataItem* catalogue,
                                               std::string* error) {
    const std::string file = "reward_view.json";
    if (!j.is_object() || !j.contains("idSet") || !j["idSet"].is_array() || j["idSet"].empty() ||
        !j.contains("kinds") || !j["kinds"].is_array()) {
        fail(error, file + ": needs a non-empty \"idSet\" list and a \"kinds\" list");
        return nullptr;
    }
    auto view = std::make_shared<SO_RewardView>();
    for (const auto& id : j["idSet"]) {
        if (!id.is_number_integer() || !fitsInt(id)) {
            fail(error, file + ": \"idSet\" entries must be set ids");
            return nullptr;
        }
        int v = id.get<int>();
        if (std::find(view->idSet.begin(), view->idSet.end(), v) != view->idSet.end()) {
            fail(error, file + ": \"idSet\" lists set " + std::to_string(v) + " twice");
            return nullptr;
        }
        // The order of the tests matters: v < 1 and v > setCount() are ruled out before the row is
        // indexed. In a catalogue of 30 sets, 30 passes if it is a beauty set, while 28 and 31 are
        // refused.
        if (v < 1 || (v >= 21 && v <= 28) ||
            (catalogue &&
             (v > catalogue->setCount() || !catalogue->dataAds[static_cast<size_t>(v - 1)].beautySet))) {
            fail(error, file + ": reward set " + std::to_string(v) +
                            " must be an ordinary beauty set (not a special-offer or Christmas set, 21-28)");
            return nullptr;
        }
        view->idSet.push_back(v);
    }
    // A kind may appear more than once here, unlike in an order list.
    for (const auto& k : j["kinds"]) {
        std::optional<Kind> kind = k.is_string() ? KindFromName(k.get<std::string>()) : std::nullopt;
        if (!kind) {
            fail(error, file + ": \"kinds\" has an unknown kind " + k.dump());
            return nullptr;
        }
        view->kinds.push_back(*kind);
    }
    if (view->kinds.size() < 6) {
        fail(error, file + ": \"kinds\" needs one kind per milestone (at least 6)");
        return nullptr;
    }
    if (catalogue) {
        std::vector<int32_t> beau, notBeau;
        catalogue->Process(beau, notBeau);
        // If the ordinary beauty sets are 2, 5 and 9, an idSet of 2, 5, 9 is refused because
        // nothing is left, while 2, 5 leaves set 9 to deal.
        bool anyLeft = std::any_of(beau.begin(), beau.end(), [&](int32_t id) {
            bool fixedSet = id >= 21 && id <= 28;  // special-offer and Christmas sets
            return !fixedSet && std::find(view->idSet.begin(), view->idSet.end(), id) == view->idSet.end();
        });
        if (!anyLeft) {
            fail(error, file +
                            ": no beauty set is left to deal once the reward, special and Christmas sets "
                            "are taken out");
            return nullptr;
        }
    }
    return view;
}

// ---------------------------------------------------------------- loading

namespace {

// The last argument turns exceptions off: broken text gives a discarded value, which ReadDataFile
// tests for.
nlohmann::json parseText(std::string_view text) {
    return nlohmann::json::parse(text, nullptr, false);
}

// The result is not tested here. Should it be discarded, the parsers refuse it because it is not
// an object.
nlohmann::json embedded(const std::string& file) {
    return parseText(EmbeddedDataFile(file));
}

// A parser that meets a value of a shape it did not check may throw from the json library;
// that is a broken file like any other.
template <class T, class Parse>
std::shared_ptr<T> parseSafely(Parse& parse, const nlohmann::json& j, const std::string& file,
                               std::string* error) {
    try {
        return parse(j, error);
    } catch (const std::exception& e) {
        // Needed only for a throw; a parser that returns null has already written its own error
        // text.
        if (error) *error = file + ": " + e.what();
        return nullptr;
    }
}

// Parses from disk, falling back to the built-in copy when the file breaks a rule.
template <class T, class Parse>
std::shared_ptr<T> loadChecked(const std::string& dataDir, const std::string& file, Parse parse, bool& ok) {
    std::string error;
    std::shared_ptr<T> value = parseSafely<T>(parse, ReadDataFile(dataDir, file), file, &error);
    if (value) return value;
    zv::Log::Error("DATA: " + error + " - using the built-in " + file);
    // The flag is only ever lowered here, so one variable can gather the outcome of several calls.
    ok = false;
    std::string again;
    // The same parser runs again with the same catalogue, so the built-in first-play and reward
    // files are judged against the catalogue in use and can fail too.
    value = parseSafely<T>(parse, embedded(file), file, &again);
    if (!value) zv::Log::Error("DATA: the built-in " + file + " is broken too: " + again);
    return value;
}

}  // namespace

nlohmann::json ReadDataFile(const std::string& dataDir, const std::string& file) {
    std::string path = dataDir + "/" + file, text, error;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link with a lost target goes on to
    // ReadRegularFile and is not reported as missing. Passing ec keeps a file system error from
    // throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        zv::Log::Error("DATA: " + file + " is missing from " + dataDir + " - using the built-in copy");
    } else if (!zv::ReadRegularFile(path, text, &error)) {
        zv::Log::Error("DATA: cannot read " + error + " - using the built-in copy");
    } else {
        nlohmann::json j = parseText(text);
        if (!j.is_discarded()) return j;
        zv::Log::Error("DATA: " + file + " is not valid JSON - using the built-in copy");
    }
    // All three failures above end here, after their own error line.
    return embedded(file);
}

// Returns false when a checked file broke a rule. A missing file or one that is not JSON is
// logged, but leaves the result true as long as its built-in copy passes the parser.
bool RegisterGameData(zv::Resources& resources, const std::string& dataDir) {
    bool ok = true;
    auto catalogue = loadChecked<DataItem>(dataDir, "catalogue.json", ParseCatalogue, ok);
    // A plain pointer is enough because the lambdas run before this function returns. It is null
    // if the built-in catalogue failed as well, and the parsers then skip their catalogue tests.
    const DataItem* cat = catalogue.get();
    auto orderA = loadChecked<SO_OrderItem>(
        dataDir, "order_items.json",
        [](const nlohmann::json& j, std::string* e) { return ParseOrderItem(j, "OrderItem A", e); }, ok);
    auto orderB = loadChecked<SO_OrderItem>(
        dataDir, "order_items.json",
        [](const nlohmann::json& j, std::string* e) { return ParseOrderItem(j, "OrderItem B", e); }, ok);
    auto first = loadChecked<SO_DataFirstPlaySet>(
        dataDir, "first_play.json",
        [cat](const nlohmann::json& j, std::string* e) { return ParseFirstPlay(j, cat, e); }, ok);
    auto reward = loadChecked<SO_RewardView>(
        dataDir, "reward_view.json",
        [cat](const nlohmann::json& j, std::string* e) { return ParseRewardView(j, cat, e); }, ok);
    // A value that failed from both sources is not registered, so each Add is guarded.
    if (catalogue) resources.Add<DataItem>("DataItem", catalogue);
    if (orderA) resources.Add<SO_OrderItem>("OrderItem A", orderA);
    if (orderB) resources.Add<SO_OrderItem>("OrderItem B", orderB);
    if (first) resources.Add<SO_DataFirstPlaySet>("FirstPlaySet", first);
    if (reward) resources.Add<SO_RewardView>("RewardViewCount", reward);
    // These four tables are registered without a rule check and do not affect ok; their values are
    // judged where they are read, as ReadEventCalendar does for the event.
    resources.Add<DataTable>("Tuning", std::make_shared<DataTable>(ReadDataFile(dataDir, "tuning.json")));
    resources.Add<DataTable>("EventCalendar",
                             std::make_shared<DataTable>(ReadDataFile(dataDir, "event_calendar.json")));
    resources.Add<DataTable>("Notifications",
                             std::make_shared<DataTable>(ReadDataFile(dataDir, "notifications.json")));
    resources.Add<DataTable>("BuildSettings",
                             std::make_shared<DataTable>(ReadDataFile(dataDir, "build_settings.json")));
    return ok;
}

}  // namespace zevora
