// The game's data files (what an editor would hold): loaded from the content folder,
// validated against the rules the game relies on, and registered as resources:
//   "DataItem" (catalogue), "OrderItem A", "OrderItem B", "FirstPlaySet",
//   "RewardViewCount" (view-reward sets), "Tuning", "EventCalendar".
// A file that is missing or breaks a rule is reported with one error line naming the file
// and the rule, and the copy built into the game is used instead.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/resources/resources.h"

namespace zevora {

class DataItem;
class SO_OrderItem;
class SO_DataFirstPlaySet;
class SO_RewardView;

// The built-in copy of a data file ("catalogue.json"), or empty.
std::string_view EmbeddedDataFile(std::string_view name);

// Tuning values and other free-form data, read with defaults.
class DataTable {
  public:
    explicit DataTable(nlohmann::json root = nlohmann::json::object()) : root_(std::move(root)) {}
    // "a.b.c" paths; the default when missing or of another type.
    float Float(std::string_view path, float def) const;
    int Int(std::string_view path, int def) const;
    std::string String(std::string_view path, const std::string& def) const;
    const nlohmann::json* Find(std::string_view path) const;
    const nlohmann::json& root() const { return root_; }

  private:
    nlohmann::json root_;
};

// Each parser checks its file's rules; on failure it returns nothing and sets `error` to
// "<file>: <rule>".
std::shared_ptr<DataItem> ParseCatalogue(const nlohmann::json& j, std::string* error);
std::shared_ptr<SO_OrderItem> ParseOrderItem(const nlohmann::json& j, const std::string& name,
                                             std::string* error);
std::shared_ptr<SO_DataFirstPlaySet> ParseFirstPlay(const nlohmann::json& j, const DataItem* catalogue,
                                                    std::string* error);
std::shared_ptr<SO_RewardView> ParseRewardView(const nlohmann::json& j, const DataItem* catalogue,
                                               std::string* error);

// Reads <dataDir>/<file>, falling back to the built-in copy (with an error logged).
nlohmann::json ReadDataFile(const std::string& dataDir, const std::string& file);

// Registers every data resource. Returns false when any file needed its fallback.
bool RegisterGameData(zv::Resources& resources, const std::string& dataDir);

}  // namespace zevora
