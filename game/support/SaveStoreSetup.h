#pragma once
// Configures and starts the shared save store when its object wakes; one sits in every scene, ahead of
// everything that reads or writes the store. Starting again in a later scene reloads the same file,
// which mirrors memory, so no value changes.
#include "engine/scene/Component.h"
#include "engine/store/SaveStore.h"
#include "game/support/ProgramSettings.h"
#include <string>

namespace mk {

class SaveStoreSetup : public Component {
  public:
    std::string fileName = "Murkhold.txt";

    // The store's configuration from the program settings: auto-save and scrambling on.
    static SaveStoreConfig configFor(const ProgramSettings& settings, const std::string& fileName);

  protected:
    void awake() override;
};

} // namespace mk
