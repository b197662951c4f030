/*
 * Builds the store's configuration from the program settings and starts the shared store on
 * waking; settings loaded after that do not reach the store until another start.
 */
#include "game/support/SaveStoreSetup.h"

namespace mk {

SaveStoreConfig SaveStoreSetup::configFor(const ProgramSettings& settings, const std::string& fileName) {
    SaveStoreConfig config;
    config.folder = settings.resolvedDataFolder();
    config.fileName = fileName;
    config.autoSave = true;
    config.scramble = true;
    config.scrambleKey = settings.scrambleKey;
    return config;
}

void SaveStoreSetup::awake() {
    SaveStore::shared().start(configFor(ProgramSettings::shared(), fileName));
}

} // namespace mk
