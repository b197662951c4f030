#include "game/support/MusicOnLevel.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"

namespace mk {

Ref<MusicOnLevel> MusicOnLevel::keptMusic;

void MusicOnLevel::start() {
    Engine& engine = Engine::current();
    if (!keptMusic) {
        keptMusic = this;
        engine.keepOnLoad(&object());
    } else if (keptMusic.get() != this) {
        engine.destroy(&object());
    }
    if (audioSource) audioSource->setVolume(float(readSavedInt(keys::Music) / 10.0));
}

} // namespace mk
