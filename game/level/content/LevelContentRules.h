#pragma once
// What the level's tables must hold for the rules that read them: table lengths the floor rolls can
// index, an enemy tier that a second showFriend re-roll can always leave, room on every board, the
// weapon pictures in their strength groups, and so on. Also lists every text key and picture the tables
// name, so that a test can find each in the language files and the picture list.
#include "game/level/content/LevelContent.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// The files under the content folder, as problems name them.
inline constexpr std::string_view kCardsFile = "level/cards.json";
inline constexpr std::string_view kHeroesFile = "level/heroes.json";
inline constexpr std::string_view kRelicsFile = "level/relics.json";
inline constexpr std::string_view kFloorsFile = "level/floors.json";
inline constexpr std::string_view kUpgradesFile = "level/upgrades.json";

inline constexpr int kFloorCount = 30; // floors 0..29
inline constexpr int kBossFloor = 29;
inline constexpr int kFloorBandCount = 6;
// The board's columns on each floor band; every board has at most three rows.
inline constexpr std::array<int, kFloorBandCount> kFloorBandColumns{3, 4, 3, 5, 4, 5};
inline constexpr int kBoardRows = 3;
// First enemy index of each tier of five floors; the last tier runs to the end of the tables.
inline constexpr std::array<int, 6> kEnemyTierStarts{0, 5, 10, 15, 20, 25};
inline constexpr int kWeaponPictureCount = 33; // pictures of strength 2 to 10, grouped
inline constexpr int kWeaponLowestValue = 2;
inline constexpr int kWeaponHighestValue = 10;
inline constexpr int kWeaponOrArmorMinEntries = 9; // upgrade level 3 on the deepest floors takes index 8
inline constexpr int kBossEntries = 3;
inline constexpr int kBossPosition = 7; // the boss's cell on the boss floor's board
inline constexpr std::array<std::string_view, 8> kUpgradeKeys{"UpdateFood",    "UpdateGold",   "UpdateArmor",
                                                              "UpdateWeapon",  "UpdatePoints", "UpdateLife",
                                                              "UpdateMaxLife", "UpdateMana"};
inline constexpr std::string_view kTextKeyStart = "Localization.";

// Which entry of countCardOnLevel lays out a floor: 0 | 1-5 | 6-10 | 11-15 | 16-20 | 21-29.
int floorBand(int level);

// Every broken rule, one line each naming the file and the field; empty when all hold.
std::vector<std::string> checkLevelContent(const LevelContent& content);

// A text key or picture path named by the tables, with where it stands ("level/cards.json:
// card_enemy.descriptionEnemy[3]").
struct ContentReference {
    std::string place;
    std::string value;
};
std::vector<ContentReference> textKeysOf(const LevelContent& content);
std::vector<ContentReference> picturesOf(const LevelContent& content);

} // namespace mk
