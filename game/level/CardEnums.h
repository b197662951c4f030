#pragma once
// The kinds, abilities and spells of cards, and their names as the content tables spell them.
#include <optional>
#include <string_view>

namespace mk {

// What a card is; a card never changes its kind.
enum class CardType : int {
    empty = 0,      // nothing: turned face-up it shows an effect and leaves the board
    food = 1,       // value: hunger restored
    enemy = 2,      // value: its life; ability by enemyType
    gold = 3,       // value: gold gained
    maxLife = 4,    // value: maximum life added
    life = 5,       // value: life restored
    item = 6,       // a relic on offer; value: the relic's RelicType number
    chest = 7,      // declared only: no template makes it
    trapDamage = 8, // value: damage dealt when it goes off
    mana = 9,       // value: mana restored
    weapon = 10,    // value: strength of one strike; one point spent per strike
    trapAlarm = 11, // turned up by the player it turns every hidden enemy face-up
    spell = 12,     // kind by spellType; has points
    armor = 13,     // value: armor gained
    key = 14,       // opens the exit
    exit = 15,      // the exit door
    boss = 16,      // face-up from the start; kind by enemyType
};

// An enemy's ability (1..6) or a boss's kind (7..18).
enum class EnemyType : int {
    none = 0,
    damageOnShow = 1,        // hurts the hero by its attack when it turns face-up
    showFriend = 2,          // opens the first face-down enemy too; one per floor
    ignoreArmor = 3,         // its attacks pass the hero's armor
    counterstrike = 4,       // the hero takes 1 whenever the hero strikes it
    damageAfterDeath = 5,    // the hero takes 1 when it dies
    powerUpFromNewEnemy = 6, // its attack is the count of face-up enemies
    bossOgre = 7,            // +1 attack with every second card opened
    bossGhost = 8,           // attacks only once the controller's curMovesBossRound is down to 0
    bossEvilEye = 9,         // every hit on it frightens the hero and costs a hunger step
    bossFlower = 10,
    bossCyclop = 11,
    bossDeathKnight = 12,
    bossDeath = 13,
    bossGhostKnight = 14,
    bossGenie = 15,
    bossSpider = 16,
    bossVampire = 17,
    bossEarth = 18,
};

// Living or undead: the knight's skill smites the undead; the vampire bites only the living boss.
enum class EnemyStatus : int { alive = 0, undead = 1 };

// Whether the vampire hero can feed on the enemy.
enum class CanEatEnemy : int { yes = 0, no = 1 };

// A spell card's spell; also its index in the spell tables.
enum class SpellType : int {
    scout = 0,
    charm = 1, // dragged onto a face-up enemy
    berserk = 2,
    sacrifice = 3,
    rest = 4,
    energize = 5, // dragged onto a hand card
    leech = 6,
    vanish = 7,
    torch = 8,
    execution = 9,
    chaos = 10,
    mark = 11,
    regeneration = 12,
    purification = 13,
};

inline constexpr int kCardTypeCount = 17;
inline constexpr int kEnemyTypeCount = 19;
inline constexpr int kSpellTypeCount = 14;

// Names exactly as the members are written ("trapDamage", "bossOgre", "undead", "no", "scout");
// an unknown name gives nothing.
std::string_view toName(CardType value);
std::string_view toName(EnemyType value);
std::string_view toName(EnemyStatus value);
std::string_view toName(CanEatEnemy value);
std::string_view toName(SpellType value);
std::optional<CardType> cardTypeFromName(std::string_view name);
std::optional<EnemyType> enemyTypeFromName(std::string_view name);
std::optional<EnemyStatus> enemyStatusFromName(std::string_view name);
std::optional<CanEatEnemy> canEatEnemyFromName(std::string_view name);
std::optional<SpellType> spellTypeFromName(std::string_view name);

// Spells cast by dragging them onto a target card rather than by a tap in the hand.
constexpr bool isTargetedSpell(SpellType s) {
    return s == SpellType::charm || s == SpellType::berserk || s == SpellType::energize ||
           s == SpellType::leech || s == SpellType::execution;
}

} // namespace mk
