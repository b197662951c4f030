#pragma once
// The level-wide services the cards, the hero, the relics, the board and the play controller share:
// the sound service and the level's clips, achievements, the information line, the timings, and the
// play gate. The level scene builds one and hands it to every level class.
//
// The play gate is the one switch on player input. A timed sequence blocks play while it runs and
// gives it back at its end under the common rule: the hero lives and no enemy turn runs. The places
// whose rule differs give it back through an operation of their own name.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelClips.h"
#include "game/level/LevelRules.h"
#include <string>

namespace mk {

class Text;
class MainHero;
class DungeonBehaviour;
class SoundManager;
class SteamAchivements;

class LevelServices : public Component {
  public:
    // ---- the level ----
    Ref<MainHero> hero;
    Ref<DungeonBehaviour> dungeon;
    Ref<LevelRules> rules; // the play controller

    // ---- sound ----
    Ref<SoundManager> soundManager;
    LevelClips clips;
    void PlaySound(const AudioClip& clip) const;
    void PlaySound(AudioClip LevelClips::*clip) const { PlaySound(clips.*clip); }
    void PlayDestroySound() const; // through destroyCardMixer

    // ---- achievements ----
    Ref<SteamAchivements> achivements; // found by the controller at level start
    void ReportAchievement(const std::string& identifier) const;
    void ReportAchievement(std::string SteamAchivements::*identifier) const;

    // ---- the information line ----
    Ref<Text> information;
    Color attentionColor; // warnings
    Color informColor;    // plain information
    // The only writer of the line: a warning in attentionColor with notSnd, else informColor silently.
    void ShowInformation(bool attention, const std::string& text);

    // ---- timings ----
    float timeMove = 0.2f;        // one card move or turn; the veil takes 10 times this
    float timeDestroyCard = 1.0f; // a card's removal fade; the exit door's opening

    // ---- the play gate ----
    bool isCanMove() const { return canMove; }
    bool isEnemyAttack() const { return enemyAttack; }
    bool HeroIsDead() const;
    void BlockPlay() { canMove = false; }
    // The common rule: play comes back when the hero lives and no enemy turn runs.
    void GivePlayBack();
    // The hero spells and the skill give play back whatever turn runs, unless the hero died.
    void GivePlayBackIfHeroLives();
    // An enemy turn blocks play until it ends; its end gives play back when the hero lives.
    void BeginEnemyTurn();
    void EndEnemyTurn();
    // The board's deal and the exit door's opening give play back whatever else runs.
    void BoardDealt() { GiveBackUnlessOver(); }
    void DoorOpened() { GiveBackUnlessOver(); }
    // The run has ended or is being left: play stays blocked whatever finishes afterwards.
    void EndRun();
    bool isRunOver() const { return runOver; }
    // The floor is being left for the next one: play stays blocked until the scene is loaded again.
    void LeaveFloor();
    bool isLeavingFloor() const { return leavingFloor; }

  private:
    void GiveBackUnlessOver();

    bool canMove = true;
    bool enemyAttack = false;
    bool runOver = false;
    bool leavingFloor = false;
};

} // namespace mk
