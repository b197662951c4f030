/*
 * Hands each starting component to keepFirstCopy, then sets its volume from the saved number: 7
 * becomes 0.7.
 */
#include "game/support/MusicOnLevel.h"
#include "engine/scene/KeepFirst.h"
#include "engine/store/SaveStore.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"

namespace mk {

Ref<MusicOnLevel> MusicOnLevel::keptMusic;

void MusicOnLevel::start() {
    keepFirstCopy(keptMusic, *this);
    if (audioSource) audioSource->setVolume(float(readSavedInt(keys::Music) / 10.0));
}

} // namespace mk
