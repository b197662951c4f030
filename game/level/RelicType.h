#pragma once
// The 27 relics; the number is the relic's index in the relic tables and a relic card's value.
#include <optional>
#include <string_view>

namespace mk {

enum class RelicType : int {
    relic_addMaxHP = 0,          // +5 maximum life, once per run
    relic_addMaxMana = 1,        // +5 maximum mana, once per run
    relic_addMaxFear = 2,        // +5 maximum fear, once per run
    relic_addMaxHungry = 3,      // +5 maximum hunger, once per run
    relic_moreHungryLessHp = 4,  // hunger x 1.5, life halved, once per run
    relic_afterKillHP = 5,       // each enemy killed: 1 life
    relic_afterKillMana = 6,     // each enemy killed: 1 mana
    relic_afterKillHungry = 7,   // each enemy killed: 1 hunger
    relic_afterKillArmor = 8,    // each enemy killed: 1 armor
    relic_afterKillFear = 9,     // each enemy killed: 1 fear less
    relic_destroyCardGold = 10,  // each discarded hand card: 1 gold
    relic_playCardAddArmor = 11, // every N-th counted play: 1 armor
    relic_playCardAddMana = 12,
    relic_playCardAddHungry = 13,
    relic_playCardAddFear = 14, // every N-th counted play: 1 fear less
    relic_playCardAddHp = 15,
    relic_playCardDamageRandomEnemy = 16, // every N-th counted play: a face-up enemy takes 1
    relic_playCardTripleResult = 17,      // every N-th counted play counts three times
    relic_noHungryIfLessHp = 18,          // opening costs no hunger below half life
    relic_useSpellGetMana = 19,           // each spell that takes effect: 1 mana
    relic_automatSkillAfterShowCard = 20, // every N-th counted play: the skill, free of mana
    relic_lessFearAfterEnemy = 21,        // opening an enemy: 1 fear less
    relic_lessFearAfterTrap = 22,         // opening a trap: 1 fear less
    relic_noFoodIfEnemy = 23,             // opening an enemy costs no hunger
    relic_noFoodIfTrap = 24,              // opening a trap costs no hunger
    relic_onShownEnemyAttackAnother = 25, // opening an enemy: a face-up one takes its attack
    relic_onShownEnemyAttackAll = 26,     // opening any card: every face-up enemy takes 1
};

inline constexpr int kRelicTypeCount = 27;

std::string_view toName(RelicType value);
std::optional<RelicType> relicTypeFromName(std::string_view name);

} // namespace mk
