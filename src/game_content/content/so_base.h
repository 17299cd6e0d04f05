// Base of the game's configuration assets: data objects whose values an editor would set
// (the catalogue, kind orders, sound table, spring settings, event channels, ...). They are
// shared instances loaded through the resources; OnDisable runs when one is unloaded.
#pragma once

namespace zevora {

class SO_Base {
  public:
    virtual ~SO_Base() = default;
    // The asset is disabled or unloaded.
    virtual void OnDisable() {}
};

}  // namespace zevora
