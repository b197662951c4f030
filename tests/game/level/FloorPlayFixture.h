#pragma once
// The level fixture with the steps of a floor's end as a player takes them: the key dropped on the
// exit and the exit tapped, the offer waited for, and the level scene followed into the next floor,
// whose components are new.
#include "LevelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/FloorExit.h"

namespace mk::test {

class FloorPlayFixture : public LevelFixture {
  public:
    // Opens the key and the exit where they are face-down, drops the key on the exit and waits for
    // the door; false when the board has no key or exit.
    bool unlockExit() {
        Card* key = firstOnBoard(CardType::key);
        Card* exit = firstOnBoard(CardType::exit);
        if (!key || !exit) return false;
        if (!key->isShow) open(*key);
        if (!exit->isShow) open(*exit);
        if (!key->isShow || !exit->isShow) return false;
        drag(*key, exit->object());
        return stepUntilFree() && exit->isOpen;
    }
    Card* exitCard() const { return firstOnBoard(CardType::exit); }
    // Steps until the offer is laid out and play is free again; false when it never comes.
    bool stepUntilOffer(int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            host.step(engine);
            if (dungeon->btnSkip && dungeon->btnSkip->activeSelf() && services->isCanMove()) return true;
        }
        return false;
    }
    // Steps until the level object is a new one; false when no load came within `maxSeconds`.
    bool stepUntilReloaded(double maxSeconds = 4) {
        SceneObject* old = engine.find("Level");
        for (int frame = 0; frame < int(maxSeconds * 60); ++frame) {
            host.step(engine);
            SceneObject* level = engine.find("Level");
            if (level && level != old) {
                findLevelAgain();
                return true;
            }
        }
        return false;
    }
    // Follows the next floor's scene until its deal gives play back.
    bool reachNextFloor() { return stepUntilReloaded() && stepUntilFree(900); }
    void findLevelAgain() {
        SceneObject* level = engine.find("Level");
        controller = level->getComponent<MoveByFinger>();
        services = level->getComponent<LevelServices>();
        dungeon = level->getComponent<DungeonBehaviour>();
        hero = dungeon->mainHero.get();
    }
    void tapSkip() { tapAt(onScreen(*dungeon->btnSkip)); }
    std::vector<Card*> offered() const {
        std::vector<Card*> cards;
        for (const Ref<Card>& card : dungeon->allResultCards)
            if (card) cards.push_back(card.get());
        return cards;
    }
    Card* offeredOfKind(CardType type) const {
        for (Card* card : offered())
            if (card->cardType == type) return card;
        return nullptr;
    }
    std::string information() const { return services->information ? services->information->text : ""; }
};

} // namespace mk::test
