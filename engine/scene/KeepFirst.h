#pragma once
// A component that must exist once per process: the first copy to start is kept across scene loads
// and registered in `kept`; every later copy removes its own object.
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace mk {

template <class T> void keepFirstCopy(Ref<T>& kept, T& self) {
    Engine& engine = Engine::current();
    if (!kept) {
        kept = &self;
        engine.keepOnLoad(&self.object());
    } else if (kept.get() != &self) {
        engine.destroy(&self.object());
    }
}

} // namespace mk
