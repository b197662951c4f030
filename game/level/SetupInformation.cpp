// The hover text that names the strength of the vampire's next skill bite.
#include "game/level/SetupInformation.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "game/level/LevelServices.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"

namespace mk {

void SetupInformation::EnterMouse() {
    if (!services) return;
    const int bite = readSavedInt(keys::VampireBiteCount);
    auto text = localization().lookup(description, bite);
    services->ShowInformation(false, text ? replaceLineBreaks(*text) : std::string{});
}

void SetupInformation::ExitMouse() {
    if (services) services->ShowInformation(false, "");
}

} // namespace mk
