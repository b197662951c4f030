// The level's enumerations by name, as the content tables write them.
#include "game/level/CardEnums.h"
#include "game/level/HeroEnums.h"
#include "game/level/RelicType.h"
#include "game/level/ResultType.h"
#include <array>
#include <cstddef>

namespace mk {
namespace {

constexpr std::array<std::string_view, kCardTypeCount> kCardTypeNames{
    "empty", "food",   "enemy",     "gold",  "maxLife", "life", "item", "chest", "trapDamage",
    "mana",  "weapon", "trapAlarm", "spell", "armor",   "key",  "exit", "boss"};

constexpr std::array<std::string_view, kEnemyTypeCount> kEnemyTypeNames{"none",
                                                                        "damageOnShow",
                                                                        "showFriend",
                                                                        "ignoreArmor",
                                                                        "counterstrike",
                                                                        "damageAfterDeath",
                                                                        "powerUpFromNewEnemy",
                                                                        "bossOgre",
                                                                        "bossGhost",
                                                                        "bossEvilEye",
                                                                        "bossFlower",
                                                                        "bossCyclop",
                                                                        "bossDeathKnight",
                                                                        "bossDeath",
                                                                        "bossGhostKnight",
                                                                        "bossGenie",
                                                                        "bossSpider",
                                                                        "bossVampire",
                                                                        "bossEarth"};

constexpr std::array<std::string_view, 2> kEnemyStatusNames{"alive", "undead"};
constexpr std::array<std::string_view, 2> kCanEatEnemyNames{"yes", "no"};

constexpr std::array<std::string_view, kSpellTypeCount> kSpellTypeNames{
    "scout",  "charm", "berserk",   "sacrifice", "rest", "energize",     "leech",
    "vanish", "torch", "execution", "chaos",     "mark", "regeneration", "purification"};

constexpr std::array<std::string_view, kHeroTypeCount> kHeroTypeNames{"knight",   "vampire",     "mage",
                                                                      "assassin", "necromancer", "barbarian"};

constexpr std::array<std::string_view, 4> kDamageTypeNames{"spell", "hungry", "trap", "enemy"};

constexpr std::array<std::string_view, kRelicTypeCount> kRelicTypeNames{"relic_addMaxHP",
                                                                        "relic_addMaxMana",
                                                                        "relic_addMaxFear",
                                                                        "relic_addMaxHungry",
                                                                        "relic_moreHungryLessHp",
                                                                        "relic_afterKillHP",
                                                                        "relic_afterKillMana",
                                                                        "relic_afterKillHungry",
                                                                        "relic_afterKillArmor",
                                                                        "relic_afterKillFear",
                                                                        "relic_destroyCardGold",
                                                                        "relic_playCardAddArmor",
                                                                        "relic_playCardAddMana",
                                                                        "relic_playCardAddHungry",
                                                                        "relic_playCardAddFear",
                                                                        "relic_playCardAddHp",
                                                                        "relic_playCardDamageRandomEnemy",
                                                                        "relic_playCardTripleResult",
                                                                        "relic_noHungryIfLessHp",
                                                                        "relic_useSpellGetMana",
                                                                        "relic_automatSkillAfterShowCard",
                                                                        "relic_lessFearAfterEnemy",
                                                                        "relic_lessFearAfterTrap",
                                                                        "relic_noFoodIfEnemy",
                                                                        "relic_noFoodIfTrap",
                                                                        "relic_onShownEnemyAttackAnother",
                                                                        "relic_onShownEnemyAttackAll"};

constexpr std::array<std::string_view, 5> kResultTypeNames{"none", "lifeOrHungry", "relics", "cards", "shop"};

template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view{};
}

template <class E, std::size_t N>
std::optional<E> valueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::string_view toName(CardType value) {
    return nameOf(kCardTypeNames, value);
}
std::string_view toName(EnemyType value) {
    return nameOf(kEnemyTypeNames, value);
}
std::string_view toName(EnemyStatus value) {
    return nameOf(kEnemyStatusNames, value);
}
std::string_view toName(CanEatEnemy value) {
    return nameOf(kCanEatEnemyNames, value);
}
std::string_view toName(SpellType value) {
    return nameOf(kSpellTypeNames, value);
}
std::string_view toName(HeroType value) {
    return nameOf(kHeroTypeNames, value);
}
std::string_view toName(DamageType value) {
    return nameOf(kDamageTypeNames, value);
}
std::string_view toName(RelicType value) {
    return nameOf(kRelicTypeNames, value);
}
std::string_view toName(ResultType value) {
    return nameOf(kResultTypeNames, value);
}

std::optional<CardType> cardTypeFromName(std::string_view n) {
    return valueOf<CardType>(kCardTypeNames, n);
}
std::optional<EnemyType> enemyTypeFromName(std::string_view n) {
    return valueOf<EnemyType>(kEnemyTypeNames, n);
}
std::optional<EnemyStatus> enemyStatusFromName(std::string_view n) {
    return valueOf<EnemyStatus>(kEnemyStatusNames, n);
}
std::optional<CanEatEnemy> canEatEnemyFromName(std::string_view n) {
    return valueOf<CanEatEnemy>(kCanEatEnemyNames, n);
}
std::optional<SpellType> spellTypeFromName(std::string_view n) {
    return valueOf<SpellType>(kSpellTypeNames, n);
}
std::optional<HeroType> heroTypeFromName(std::string_view n) {
    return valueOf<HeroType>(kHeroTypeNames, n);
}
std::optional<DamageType> damageTypeFromName(std::string_view n) {
    return valueOf<DamageType>(kDamageTypeNames, n);
}
std::optional<RelicType> relicTypeFromName(std::string_view n) {
    return valueOf<RelicType>(kRelicTypeNames, n);
}
std::optional<ResultType> resultTypeFromName(std::string_view n) {
    return valueOf<ResultType>(kResultTypeNames, n);
}

} // namespace mk
