#pragma once
// The tables a card rolls its values from: entry i belongs to table index i. Which ones a kind reads is
// the card set-up's rule. The content's card template holds them as read and every card made from it
// starts with a copy.
#include "game/level/CardEnums.h"
#include <string>
#include <vector>

namespace mk {

struct CardTables {
    std::vector<std::string> cardSprite; // picture paths
    std::vector<std::string> cardName;   // name keys
    std::vector<int> cardValue;
    std::vector<int> cardValueAttack;
    std::vector<EnemyType> cardEnemyType;
    std::vector<EnemyStatus> cardEnemyStatus;
    std::vector<CanEatEnemy> cardEnemyCanEat;
    std::vector<std::string> descriptionEnemy;
    std::vector<std::string> descriptionSpell;
};

} // namespace mk
