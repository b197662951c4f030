#pragma once
// The data the level scene is set with, as read from content/level/: the card templates and their
// tables, the per-hero tables, the relic tables, the floor tables and the upgrade tables. Plain data
// shaped like the fields of the components it is copied onto (Card, MainHero, Relic, DungeonBehaviour,
// MainMenu); pictures are resource paths named in content/art.json, texts are localization keys.
#include "game/level/CardEnums.h"
#include "game/level/CardTables.h"
#include "game/level/HeroTables.h"
#include "game/level/RelicPeriods.h"
#include "game/level/ResultType.h"
#include <string>
#include <vector>

namespace mk {

// One card template: what every card made from it starts with before its set-up rolls the rest, its
// tables among them.
struct CardTemplateData : CardTables {
    CardType cardType = CardType::empty;
    std::string mainName;    // name key the face shows until set-up names the card
    std::string description; // hover text key, for the kinds whose set-up does not choose one
    std::string mainImage;   // picture shown until set-up chooses one
    std::string doorClosed;  // the exit's closed door; empty for every other kind
    std::string mark;        // the enemy's marker of the mark spell; empty for every other kind
    int value = 0;           // for the kinds that roll no value of their own
    int valueAttack = 0;
    int goldPurchase = 0; // price of the kinds whose price is not computed
    float cellValue = 0;  // price of one unit of value
    bool isOpen = false;  // damage trap: it sounds when it turns up; exit: the door starts open
};

// One template per kind, named as the level's template fields are.
struct CardTemplates {
    CardTemplateData card_empty, card_food, card_enemy, card_gold, card_maxLife, card_life, card_trapDamage,
        card_mana, card_weapon, card_trapAlarm, card_spell, card_armor, card_key, card_exit, card_relic,
        card_boss;
};

// Indexed by the RelicType number.
struct RelicTables {
    std::vector<std::string> relicName;        // name keys
    std::vector<std::string> relicDescription; // description keys
    std::vector<std::string> relicImage;       // picture paths
    std::vector<int> relicCountPlayedCard;     // countdown period shown on the relic; 0: no counter
    RelicPeriods periods;
};

struct FloorTables {
    std::vector<int> countCardOnLevel;       // board cards per floor band (0..5)
    std::vector<int> countEnemiesOnLevel;    // enemy-or-trap cards per floor (0..29)
    std::vector<ResultType> resultTypeFloor; // entry k: the offer after floor k
};

// Indexed by the upgrade's place in the upgrade carousel.
struct UpgradeTables {
    std::vector<std::string> keys;           // the save key holding the upgrade's level
    std::vector<std::string> allUpdateNames; // name keys
    std::vector<std::string> allUpdateDesc;  // description keys
    std::vector<std::string> pictures;       // the upgrade card's picture
};

struct LevelContent {
    CardTemplates cards;
    HeroTables heroes;
    RelicTables relics;
    FloorTables floors;
    UpgradeTables upgrades;
};

} // namespace mk
