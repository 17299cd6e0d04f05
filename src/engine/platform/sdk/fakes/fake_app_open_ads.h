// Scriptable app-open ad service for tests and the automation script. A load answers one
// frame later; a shown advertisement closes by itself the next frame unless scripted.
// Words (after "fake appopen"):
//   fill on|off            later loads fill (default on) or fail with "no fill"
//   show close|fail|hold   what a shown advertisement does (default close); a held one
//                          stays until "fake appopen close"
//   close                  the held advertisement closes
//   micros N               what each impression pays, in micros of USD (default 1234567)
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/sdk/app_open_ads.h"

namespace zv {

class FakeAppOpenAds final : public IAppOpenAds {
  public:
    static constexpr const char* kName = "appopen";
    enum class Outcome { Close, Fail, Hold };

    void Load(const std::string& unitId, LoadDone done) override;

    bool Command(const std::vector<std::string>& words, std::string* error);
    nlohmann::ordered_json State() const;
    void Rebind();
    bool CloseHeld();

    bool fill = true;
    Outcome outcome = Outcome::Close;
    int64_t micros = 1234567;

    int loads = 0;
    int shows = 0;
    std::string lastUnitId;
    bool showing = false;

  private:
    class Ad;
    std::shared_ptr<Ad> current_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zv
