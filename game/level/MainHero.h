#pragma once
// The hero of the level: stats, statuses, identity, the relic bar, the skill and everything on screen
// that shows them. Every stat change ends in RefreshStats, which redraws and writes the stats to the
// save store, so the next floor's hero picks them up.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/level/HeroEnums.h"
#include "game/level/HeroTables.h"
#include "game/level/RelicType.h"
#include <string>
#include <vector>

namespace mk {

class SceneObject;
class Image;
class Text;
class Card;
class LevelServices;
class HeroSkill;
class Spells;
struct LevelClips;
class SteamAchivements;

// The per-hero tables (HeroTables) come from the content at level start.
class MainHero : public Component, public HeroTables {
  public:
    // A stat bar: 15.13 wide, 213 high when full, growing up from its lower edge. Its nine-sliced
    // frame draws its corners at kBarSliceBorder divided by the fill's pixels-per-unit multiplier
    // (10 when full, else 0.25).
    static constexpr float kBarWidth = 15.13f;
    static constexpr float kBarFullHeight = 213.0f;
    static constexpr float kBarSliceBorder = 1.5f;

    // ---- stats ----
    int maxLife = 0, maxMana = 0, maxHungry = 0, maxFear = 0;
    int curLife = 0, curMana = 0, curHungry = 0, curFear = 0;
    int curArmor = 0;     // no maximum
    int manaForSpell = 5; // skill cost; replaced at level start by the hero's manaForSkills entry
    HeroType heroType = HeroType::knight;

    // ---- statuses ----
    bool isFear = false;      // hunger running out loses a random hand card
    bool isHungry = false;    // hunger spends hurt instead
    bool isBlindness = false; // cards show "?" for their numbers
    bool isWeakness = false;  // each hit on a card is 1 weaker
    bool isCurse = false;     // every non-hunger damage is 1 higher
    bool isSilence = false;   // the skill button is covered
    bool isRegeneration = false;
    int regenerationCount = 0; // heals left of regeneration
    bool isDeath = false;      // set once, when the hero dies

    std::vector<Ref<SceneObject>> skills; // skill buttons; only the played hero's is shown

    std::vector<Prefab> heroSkillVFX; // 0: the knight's strike, 1: the vampire's bite

    // ---- scene references ----
    Ref<LevelServices> services; // sounds, achievements, the information line, the play gate, the level
    Ref<HeroSkill> skill;        // the skill, on the hero's object
    Ref<Spells> spells;          // the spells, on the level's object
    Ref<AudioSource> mainMusic;  // found at level start on the object named "MainMusic"
    Prefab relic;                // one relic of the relic bar
    Ref<SceneObject> allRelics;  // the relic bar: its children are the carried relics in slot order
    Ref<SceneObject> changeResolution, changeSpeed; // settings objects hidden in the level
    Ref<SceneObject> snakeObject;                   // shaken when the hero is hit

    // ---- texts ----
    Ref<Text> nameHero, currentLevel, goldTxt, crystalTxt;
    Ref<Text> manaForSpellTxt;                                      // skill cost
    Ref<Text> fearHeroTxt, hungryHeroTxt, manaHeroTxt, lifeHeroTxt; // "current / maximum"
    Ref<Text> armorHeroTxt, regenerationCountTxt;

    // ---- bars and pulse targets ----
    Ref<Image> fearHeroImg, hungryHeroImg, manaHeroImg, lifeHeroImg; // partly filled stat bars
    Ref<SceneObject> goldHeroImg, crystalHeroImg;                    // pulsed when gold or crystals are added

    // ---- pictures and marks ----
    Ref<Image> heroPortrait;
    Ref<SceneObject> armorImg;     // shown while armor is above 0
    Ref<Image> damageScreenEffect; // full-screen flash on damage
    Ref<SceneObject> bloodLittle, bloodMany;
    Ref<SceneObject> skillOff; // covers the skill while silenced
    Ref<SceneObject> statusFear, statusHungry, statusBlindness, statusWeakness, statusCurse, statusSilence,
        statusRegen;

    // ---- effects ----
    Ref<SceneObject> statusVFX; // switched on when a status is gained or hunger runs out
    Ref<SceneObject> regenerationVFX, chaosVFX, purificationVFX; // switched on by their spells
    Prefab torchVFX, markVFX, twistVFX;                          // spawned at cards by spells

    // ---- stats ----
    void RefreshStats();
    void AddLife(int n);    // capped at maxLife
    void AddMaxLife(int n); // raises maximum and current alike
    void AddMana(int n);    // capped at maxMana
    void AddHungry(int n);  // capped at maxHungry
    void AddFear(int n);    // capped at maxFear; nothing in play calls it
    void LowerFear(int n);  // not below 0
    void AddArmor(int n);
    void SetArmor(int n);
    void AddGold(int n);    // the saved "Gold"; negative to pay
    void AddCrystal(int n); // the saved "Crystal"
    // True when a relic of that type is in the relic bar; that relic flashes.
    bool HasRelic(RelicType type);
    // Rebuilds the relic bar from the saved relic slots.
    void LoadRelics();
    void EnterMouse(); // the hero's description on the information line
    void ExitMouse();

    // ---- damage, statuses, death ----
    void TakeDamage(int amount, bool ignoreArmor, bool fromHunger, DamageType damageType);
    // Spends hunger; a starving hero is frightened and hurt instead.
    void SpendHungry(int n);
    // Status marks, every card's value texts, the status and stat keys.
    void RefreshStatuses();

    // The chaos spell deals the four stats out again, each within its maximum.
    void RedistributeStats();

    // ---- the skill ----
    // The skill button (for mana) and the relic (free) start the skill; refused while one runs.
    void UseHeroSkill(bool noNeedMana);

    // ---- spells ----
    void PlaySpell(Ref<Card> spell);
    bool CanPlaySpell(const Card& spell) const;
    // After a spell took effect: a mana with the relic for it, then the card counts as played.
    void OnSpellPlayed(Ref<Card> spell);

  protected:
    void awake() override;    // level start, step 1
    void onEnable() override; // the hero's name and the floor line
    void start() override;    // level start, step 3

  private:
    friend struct MainHeroTestAccess; // the tests reach the private rules through it

    void AddRandomStatus(); // on fear overflow: one new negative status
    void Die();
    void SetBarFill(Ref<Image> bar, int value, int max);
    void RefreshFloorLine();
    void FreeUnusedMemory();
    void ReportAchievement(const std::string& identifier);
    // Reports the achievement held in that field of the achievements service.
    void ReportAchievement(std::string SteamAchivements::*identifier);
    void PlaySound(AudioClip LevelClips::*clip);
    void Pulse(const Ref<SceneObject>& target);
    void Pulse(const Ref<Text>& target);
    int HeroIndex() const; // the saved "Hero", kept inside the hero tables

    Routine PulseScale(Ref<SceneObject> target);
    Routine ShakeOnHit();
    Routine PlayLossSound();

    Tween shakeTween; // the running hit shake; a new hit finishes it first so the panel never drifts
};

} // namespace mk
