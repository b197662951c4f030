#pragma once
// One concern of the level's play (the drag and drop, the card play, the fights, the spells, the
// flights to the hero, the board taps, the card taking, the floor exit), owned by the level beside the
// play controller: it reads the controller's play state and reaches the rest of the level through the
// level-wide services.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace mk {

class MoveByFinger;
class LevelServices;

class LevelConcern : public Component {
  public:
    Ref<MoveByFinger> play;
    Ref<LevelServices> services;
};

} // namespace mk
