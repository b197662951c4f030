#pragma once
// One carried relic in the hero's relic bar: its picture, its hover text, a flash when its effect is
// asked for, and for some relics a countdown of the counted plays left until the effect.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "game/level/RelicType.h"
#include <string>
#include <vector>

namespace mk {

class Image;
class Text;
class LevelServices;

class Relic : public Component, public PointerHandler {
  public:
    Ref<LevelServices> services; // set by the hero's LoadRelics after SetupRelic

    // Template tables, indexed by the RelicType number.
    std::vector<std::string> relicName;        // name keys
    std::vector<std::string> relicDescription; // description keys
    std::vector<std::string> relicImage;       // picture paths
    std::vector<int> relicCountPlayedCard;     // countdown period; 0 or less: no counter

    std::string curName; // this relic's name key
    std::string curDesc; // this relic's description key
    Ref<Image> curImage;
    Ref<Text> curPlayedCardTxt; // the countdown, or empty
    int startPlayedCard = 0;    // this relic's period
    int curPlayedCard = 0;      // counted plays left until the effect
    RelicType relicType = RelicType::relic_addMaxHP;
    RoutineHandle flashRoutine; // the running highlight

    void SetupRelic(int type);
    // Counts one played card down; kept under "RelicCountPlayCard" + the type number.
    void CountPlayedCard();
    // Restarts the highlight.
    void Flash();
    Routine FlashSequence();
    void EnterMouse(); // name ". " description on the information line
    void ExitMouse();

    void onPointerEnter() override { EnterMouse(); }
    void onPointerExit() override { ExitMouse(); }
};

} // namespace mk
