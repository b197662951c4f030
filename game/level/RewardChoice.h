#pragma once
// The offer laid out after a floor's exit: a free reward in the reward window or seven cards for gold
// in the shop, chosen by the floor's entry of the reward table and by how worn the hero is, with the
// offered cards in the result grid and a border under each. Taking or buying a card is the card
// taking's; the skip button leads on to the next floor.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/ResultType.h"
#include <vector>

namespace mk {

class SceneObject;
class Card;
class MainHero;
class DungeonBehaviour;

// What a reward table entry comes to for the hero as it stands.
enum class RewardOffer { restoration, cards, relics, shop };

class RewardChoice : public Component {
  public:
    Ref<DungeonBehaviour> dungeon; // the result grid, windows, skip button, card templates and lists
    Ref<MainHero> hero;

    // Lays out the offer after the floor just left ("Level" already counts the next one).
    void ShowRewardChoice();
    Routine ShowRewardChoiceSequence();

    // `none` restores a hero with any stat at or below half, `lifeOrHungry` one with any stat below
    // its maximum; both offer cards otherwise.
    static RewardOffer OfferFor(ResultType entry, const MainHero& hero);

  private:
    // Free full-restore cards: gold, then life, food and mana where the hero lacks them.
    void OfferRestoration();
    void OfferCards();  // a free weapon, armor and spell
    void OfferRelics(); // three different free relics
    void OpenShop();    // three of weapon, armor or food, three spells and a relic, all for gold
    Ref<Card> AddResultCard(const Prefab& cardTemplate, bool free, bool fullRestore);
    // A relic neither carried nor offered yet, drawn at random; none when every relic is.
    int DrawRelic(int relicCount);
    void LayResultBorders();
    void ShowWindow(const Ref<SceneObject>& window);
    void SetColumns(int columns);
    // The entry of the reward table for the floor just left; cards (with a log line) past its end.
    ResultType EntryForFloorLeft() const;

    std::vector<int> offeredRelics; // relics offered in this window
};

} // namespace mk
