// The hover text that names the strength of the vampire's next skill bite.
#include "game/level/SetupInformation.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"

namespace mk {

void SetupInformation::EnterMouse() {
    if (!moveByFinger) return;
    const int bite = SaveStore::shared().readInt(keys::VampireBiteCount, 0);
    auto text = localization().lookup(description, bite);
    moveByFinger->ShowInformation(false, text ? replaceLineBreaks(*text) : std::string{});
}

void SetupInformation::ExitMouse() {
    if (moveByFinger) moveByFinger->ShowInformation(false, "");
}

} // namespace mk
