#pragma once
// The level's card templates: one prefab per kind that builds a card's whole tree (root tagged "Card"
// with the only pointer-catching graphic, the face as first child, the back, border, picture, name,
// value and attack, price badge, point markers, the mark and the exit's door) and fills the Card
// component from the content's template data.
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "game/level/content/LevelContent.h"
#include <string>

namespace mk {

class MainHero;
class DungeonBehaviour;
class LevelServices;
class Relic;

// What every card of the level refers to.
struct CardPrefabLinks {
    Ref<MainHero> hero;
    Ref<DungeonBehaviour> dungeon;
    Ref<LevelServices> services;
    Ref<Relic> relic; // holds the relic tables a relic card reads when it wakes
    Prefab showVFX;   // the puff of an empty card turned up, an alarm removed, a hit
};

// Point markers a template carries: the most any set-up of that kind can keep.
int pointMarkersOf(CardType type);

Prefab makeCardPrefab(const std::string& name, const CardTemplateData& data, const CardPrefabLinks& links);

// Sets the level's sixteen template fields from the content.
void assignCardPrefabs(DungeonBehaviour& dungeon, const CardTemplates& templates,
                       const CardPrefabLinks& links);

} // namespace mk
