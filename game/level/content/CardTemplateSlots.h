#pragma once
// The sixteen card templates by name, with the kind each one must make, so that loading, checking and
// the scene builder walk them the same way.
#include "game/level/CardEnums.h"
#include "game/level/content/LevelContent.h"
#include <array>
#include <string_view>

namespace mk {

struct CardTemplateSlot {
    std::string_view name;
    CardTemplateData CardTemplates::*field;
    CardType kind;
};

inline constexpr std::array<CardTemplateSlot, 16> kCardTemplateSlots{{
    {"card_empty", &CardTemplates::card_empty, CardType::empty},
    {"card_food", &CardTemplates::card_food, CardType::food},
    {"card_enemy", &CardTemplates::card_enemy, CardType::enemy},
    {"card_gold", &CardTemplates::card_gold, CardType::gold},
    {"card_maxLife", &CardTemplates::card_maxLife, CardType::maxLife},
    {"card_life", &CardTemplates::card_life, CardType::life},
    {"card_trapDamage", &CardTemplates::card_trapDamage, CardType::trapDamage},
    {"card_mana", &CardTemplates::card_mana, CardType::mana},
    {"card_weapon", &CardTemplates::card_weapon, CardType::weapon},
    {"card_trapAlarm", &CardTemplates::card_trapAlarm, CardType::trapAlarm},
    {"card_spell", &CardTemplates::card_spell, CardType::spell},
    {"card_armor", &CardTemplates::card_armor, CardType::armor},
    {"card_key", &CardTemplates::card_key, CardType::key},
    {"card_exit", &CardTemplates::card_exit, CardType::exit},
    {"card_relic", &CardTemplates::card_relic, CardType::item},
    {"card_boss", &CardTemplates::card_boss, CardType::boss},
}};

} // namespace mk
