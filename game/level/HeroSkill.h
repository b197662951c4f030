#pragma once
// The hero's skill, started from the skill button for its mana or free by a relic. The knight heals by
// his armor and smites the face-up undead with it; the vampire bites every face-up enemy with a
// strength that grows over the run and halves with each use, feeding on the edible ones. The other
// heroes' skills cost and count like these but touch nothing on the board. After a skill the button
// rests for a second before it answers again.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include <vector>

namespace mk {

class Card;
class MainHero;
class LevelServices;

class HeroSkill : public Component {
  public:
    Ref<MainHero> hero; // whose stats pay and heal; the level is reached through its services

    std::vector<Ref<Card>> skillTargets; // the enemies the running skill strikes together at its end
    bool isSkillReady = true;            // a skill may be started

    // Starts the skill unless one is still running or resting; noNeedMana waives the cost.
    void UseHeroSkill(bool noNeedMana);

  private:
    Routine SkillSequence(bool noNeedMana);
    Routine KnightStrike();
    Routine VampireBite();
    Routine EndStep();
    // The saved bite strength, never below 0 (a negative saved value is logged and read as 0).
    static int BiteStrength();

    void GiveBackPlay(LevelServices& level) const; // unless the skill runs inside another play
    bool insidePlay = false;                       // a free skill fired while another play held play blocked
    int killCount = 0;                             // targets the strike is expected to bring to 0
    int biteCount = 0;                             // enemies the vampire fed on
};

} // namespace mk
