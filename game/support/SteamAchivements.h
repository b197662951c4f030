#pragma once
// The game's one achievements object: the identifier of every achievement, and the report of an
// earned one to the desktop's achievement record. The phone build has none and reports nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include <string>

namespace mk {

class SteamAchivements : public Component {
  public:
    // Held for the heroes; no occasion reports them.
    std::string achiveHeroVampire = "hero_vampire";
    std::string achiveHeroMage = "hero_mage";
    std::string achiveHeroAssassin = "hero_assassin";
    std::string achiveHeroNecromancer = "hero_necromancer";
    std::string achiveHeroBarbarian = "hero_barbarian";
    // A boss of that kind is killed.
    std::string achiveBossFlower = "boss_flower";
    std::string achiveBossCyclop = "boss_cyclop";
    std::string achiveBossDeathKnight = "boss_death_knight";
    std::string achiveBossDeath = "boss_death";
    std::string achiveBossOgre = "boss_ogre";
    std::string achiveBossEvilEye = "boss_evil_eye";
    std::string achiveBossGhostKnight = "boss_ghost_knight";
    std::string achiveBossGenie = "boss_genie";
    std::string achiveBossSpider = "boss_spider";
    std::string achiveBossVampire = "boss_vampire";
    std::string achiveBossGhost = "boss_ghost";
    std::string achiveBossEarth = "boss_earth";
    std::string achiveFirstKill = "first_blood";
    std::string achive666Kill = "Extermination";
    std::string achiveUseAllSpells = "mages_guild";
    std::string achiveFirstFloor = "first_floor";
    std::string achive100Floor = "hundred";
    std::string achiveAllNegatives = "collector";
    std::string achive5NegativeByRun = "immortal";
    std::string achiveFirstNegative = "first_failure";
    // The hero's death, by the kind of the killing damage.
    std::string achiveDeathBySpell = "spell_death";
    std::string achiveDeathByHungry = "hungry_death";
    std::string achiveDeathByTrap = "trap_death";
    std::string achiveDeathByEnemy = "enemy_death";
    std::string achiveDestroyCards = "sprayer";
    std::string achiveUseFirstSkill = "use_first_skill";
    std::string achiveAllHeroSkill = "use_allHero_skill";
    // A boss is killed in a run under that condition.
    std::string achiveWithoutRelics = "without_relics";
    std::string achiveWithoutBossDamage = "boss_without_damage";
    std::string achiveFloorWith1hp = "floor_1hp";
    std::string achiveWithoutSpells = "without_spells";
    std::string achiveWithoutSkill = "without_skill";
    std::string achiveWithoutArmor = "without_armor";
    std::string achiveWithoutHeal = "without_heal";
    std::string achiveTripleKill = "mass_damage";
    std::string achiveKillEnemyByTrap = "kill_enemy_byTrap";
    std::string achiveWithFourNegativeNow = "4negativeNow";
    std::string achiveFirstTapKeyDoor = "key_door";
    std::string achiveFirstTapTrap = "trap_first_tap";

    // The achievements object kept across scene loads; empty again once its object is gone.
    static Ref<SteamAchivements> instance;

    // Reports an earned achievement. On desktops it is recorded once in the data folder's
    // achievements file; in the phone build nothing happens.
    void UnlockAchievement(const std::string& identifier);

  protected:
    void start() override;
};

} // namespace mk
