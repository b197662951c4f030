#pragma once
// Every key the game keeps in the save store, written once. Kinds are noted per group; a read of a
// missing key gives the caller's default (0, false or the empty string throughout the game).
#include <string>
#include <string_view>

namespace mk::keys {

// A fixed word followed by a number in decimal digits: "Relic_" and 2 make "Relic_2".
inline std::string numbered(std::string_view word, int number) {
    std::string key(word);
    key += std::to_string(number);
    return key;
}

// ---- Settings, kept across launches ----------------------------------------------------------
inline constexpr std::string_view Sound = "Sound";           // int: effect level, effects play at level / 10
inline constexpr std::string_view Music = "Music";           // int: music level, music plays at level / 10
inline constexpr std::string_view SpeedMouse = "SpeedMouse"; // int: pointer-speed level
inline constexpr std::string_view Language = "Language";     // string: language name; empty = device language
inline constexpr std::string_view LanguageCount = "LanguageCount"; // int: index in the language table
inline constexpr std::string_view FirstStart = "FirstStart";       // int: 1 once the settings are initialised
inline constexpr std::string_view ResolutionIndex = "ResolutionIndex"; // int: stored resolution index
inline constexpr std::string_view IsWindow = "isWindow";               // int: 1 = windowed

// ---- Progress, kept across runs --------------------------------------------------------------
inline constexpr std::string_view Crystal = "Crystal";     // int: crystals owned
inline constexpr std::string_view AllHeroes = "AllHeroes"; // int: HeroType number of the last unlocked hero
inline constexpr std::string_view Hero = "Hero";           // int: HeroType number of the coming run's hero

// int: upgrade levels 0 to 3
inline constexpr std::string_view UpdateFood = "UpdateFood";
inline constexpr std::string_view UpdateGold = "UpdateGold";
inline constexpr std::string_view UpdateMaxLife = "UpdateMaxLife";
inline constexpr std::string_view UpdateLife = "UpdateLife";
inline constexpr std::string_view UpdateMana = "UpdateMana";
inline constexpr std::string_view UpdateArmor = "UpdateArmor";
inline constexpr std::string_view UpdateWeapon = "UpdateWeapon";
inline constexpr std::string_view UpdatePoints = "UpdatePoints";

// int: a relic's played-card countdown (0: not started), one per RelicType number; the main menu
// clears the numbers 0 to RelicCounterCount - 1 whenever it starts.
inline constexpr int RelicCounterCount = 100;
inline constexpr std::string_view RelicCountPlayCardWord = "RelicCountPlayCard";
inline std::string relicCountPlayCard(int relicType) {
    return numbered(RelicCountPlayCardWord, relicType);
}

inline constexpr std::string_view AchiveKilledEnemy = "AchiveKilledEnemy"; // int: kills over all runs
inline constexpr std::string_view AchiveDestroyCard = "AchiveDestroyCard"; // int: discards over all runs
inline constexpr std::string_view AchiveLevel = "AchiveLevel";             // int: floors left by an exit

// bool: the spell has ever been used
inline constexpr std::string_view SpellScout = "SpellScout";
inline constexpr std::string_view SpellCharm = "SpellCharm";
inline constexpr std::string_view SpellBerserk = "SpellBerserk";
inline constexpr std::string_view SpellSacrifice = "SpellSacrifice";
inline constexpr std::string_view SpellRest = "SpellRest";
inline constexpr std::string_view SpellEnergize = "SpellEnergize";
inline constexpr std::string_view SpellLeech = "SpellLeech";
inline constexpr std::string_view SpellVanish = "SpellVanish";
inline constexpr std::string_view SpellTorch = "SpellTorch";
inline constexpr std::string_view SpellExecution = "SpellExecution";
inline constexpr std::string_view SpellChaos = "SpellChaos";
inline constexpr std::string_view SpellMark = "SpellMark";
inline constexpr std::string_view SpellRegeneration = "SpellRegeneration";
inline constexpr std::string_view SpellPurification = "SpellPurification";

// bool: the hero's skill has ever been used
inline constexpr std::string_view SkillKnight = "SkillKnight";
inline constexpr std::string_view SkillVampire = "SkillVampire";
inline constexpr std::string_view SkillMage = "SkillMage";
inline constexpr std::string_view SkillAssassin = "SkillAssassin";
inline constexpr std::string_view SkillNecromancer = "SkillNecromancer";
inline constexpr std::string_view SkillBarbarian = "SkillBarbarian";

// bool: the status has ever been had. Same texts as the int current-status keys IsFear... below, but
// the bool key space is its own: these two sets never touch.
inline constexpr std::string_view EverFear = "isFear";
inline constexpr std::string_view EverBlindness = "isBlindness";
inline constexpr std::string_view EverWeakness = "isWeakness";
inline constexpr std::string_view EverCurse = "isCurse";
inline constexpr std::string_view EverSilence = "isSilence";

// ---- Run state, carried from floor to floor --------------------------------------------------
inline constexpr std::string_view Level = "Level"; // int: floor of the run from 0; 29 is the boss floor
inline constexpr std::string_view FirstTime = "FirstTime"; // int: 0 while the coming floor is the run's first
inline constexpr std::string_view Gold = "Gold";           // int: gold of the run
inline constexpr std::string_view RelicCount = "RelicCount"; // int: relic slots filled
// string: RelicType number (decimal) of the relic in a slot
inline std::string relicSlot(int slot) {
    return numbered("Relic_", slot);
}
inline constexpr std::string_view VampireBiteCount =
    "VampireBiteCount";                                            // int: strength of the vampire's skill
inline constexpr std::string_view CountPlayCard = "countPlayCard"; // int: cards played, for every-N relics

// int: the hero's current stats
inline constexpr std::string_view CurLife = "curLife";
inline constexpr std::string_view CurMana = "curMana";
inline constexpr std::string_view CurHungry = "curHungry";
inline constexpr std::string_view CurFear = "curFear";
inline constexpr std::string_view CurArmor = "curArmor";
inline constexpr std::string_view RegenerationCount = "regenerationCount";

// int: the hero's maxima
inline constexpr std::string_view MaxLife = "maxLife";
inline constexpr std::string_view MaxMana = "maxMana";
inline constexpr std::string_view MaxHungry = "maxHungry";
inline constexpr std::string_view MaxFear = "maxFear";

// int: the hero's current statuses, 1 or 0 (see the bool EverFear... above for the same texts)
inline constexpr std::string_view IsFear = "isFear";
inline constexpr std::string_view IsHungry = "isHungry";
inline constexpr std::string_view IsBlindness = "isBlindness";
inline constexpr std::string_view IsWeakness = "isWeakness";
inline constexpr std::string_view IsCurse = "isCurse";
inline constexpr std::string_view IsSilence = "isSilence";
inline constexpr std::string_view IsRegeneration = "isRegeneration";

// int: 1 once that relic's change to the maxima has been made in this run
inline constexpr std::string_view RelicAddMaxHP = "relic_addMaxHP";
inline constexpr std::string_view RelicAddMaxMana = "relic_addMaxMana";
inline constexpr std::string_view RelicAddMaxFear = "relic_addMaxFear";
inline constexpr std::string_view RelicAddMaxHungry = "relic_addMaxHungry";
inline constexpr std::string_view RelicMoreHungryLessHp = "relic_moreHungryLessHp";

// The stored hand: its entry count, and per entry k its kind, values (int) and picture (string).
inline constexpr std::string_view CountHandCards = "CountHandCards";
inline constexpr std::string_view HandCardTypeWord = "CountHandCardsType_";
inline constexpr std::string_view HandCardValueRightWord = "CountHandCardsValueRight_";
inline constexpr std::string_view HandCardValueLeftWord = "CountHandCardsValueLeft_";
inline std::string handCardType(int k) {
    return numbered(HandCardTypeWord, k);
}
inline std::string handCardValueRight(int k) {
    return numbered(HandCardValueRightWord, k);
}
inline std::string handCardValueLeft(int k) {
    return numbered(HandCardValueLeftWord, k);
}
inline std::string handCardSprite(int k) {
    return numbered("CountHandCardsSprite_", k);
}

// ---- Run statistics and run achievement conditions, all set at run start -----------------------
inline constexpr std::string_view TrovPlayedTime =
    "TrovPlayedTime"; // string: local date and time of the start

// int: cards played, damage dealt, enemies killed, hunger spent, cards discarded in the run
inline constexpr std::string_view TrovPlayedCard = "TrovPlayedCard";
inline constexpr std::string_view TrovDamageDone = "TrovDamageDone";
inline constexpr std::string_view TrovKilledEnemy = "TrovKilledEnemy";
inline constexpr std::string_view TrovFoodEaten = "TrovFoodEaten";
inline constexpr std::string_view TrovDestroyCard = "TrovDestroyCard";

inline constexpr std::string_view AchiveRun5Negative = "AchiveRun5Negative"; // int: negative statuses gained

// int: 1 once the run has seen boss damage to the hero, a hero skill, a spell, a heal, armor
inline constexpr std::string_view AchiveWithoutBossDamage = "AchiveWithoutBossDamage";
inline constexpr std::string_view AchiveWithoutSkill = "AchiveWithoutSkill";
inline constexpr std::string_view AchiveWithoutSpells = "AchiveWithoutSpells";
inline constexpr std::string_view AchiveWithoutHeal = "AchiveWithoutHeal";
inline constexpr std::string_view AchiveWithoutArmor = "AchiveWithoutArmor";

} // namespace mk::keys
