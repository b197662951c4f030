// The floor-building routine of the level, and the two list operations the run calls during play:
// taking a card out of the hand and board lists, and turning every hidden enemy up at once.
#include "game/level/DungeonBehaviour.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayout.h"
#include "game/level/Card.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/RewardChoice.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>

namespace mk {
namespace {

// Where the faces of a new deal start: hand faces below their slots, board faces far above the board.
constexpr float kHandFaceStart = -265.0f;
constexpr float kBoardFaceStart = 1000.0f;

void eraseCard(std::vector<Ref<Card>>& list, const Ref<Card>& card) {
    if (!card.anchorPtr()) return;
    // By anchor, so a card destroyed meanwhile still finds its own entry and no other dead one.
    std::erase_if(list, [&card](const Ref<Card>& c) { return c.anchorPtr() == card.anchorPtr(); });
}

void setFaceHeight(const Ref<Card>& card, float height) {
    if (card && card->child) card->child->localPosition.y = height;
}

} // namespace

bool DungeonBehaviour::StillExists(const Ref<Card>& card) {
    return card && !card->object().isBeingDestroyed();
}

float DungeonBehaviour::TimeMove() const {
    return services ? services->timeMove : 0.2f;
}

void DungeonBehaviour::start() {
    BuildFloor(true);
}

void DungeonBehaviour::BuildFloor(bool firstBuild) {
    if (isBuilding) {
        // Two checks that each found the boss alone would otherwise fill the board twice.
        logWarning("a floor build is still running: the request for another is ignored");
        return;
    }
    isBuilding = true;
    startRoutine(BuildFloorSequence(firstBuild));
}

Routine DungeonBehaviour::BuildFloorSequence(bool firstBuild) {
    if (services) services->BlockPlay();
    co_await Wait(0.1f);

    ComposeBoard(firstBuild);
    co_await NextFrame();

    if (!firstBuild) {
        PlaceBoardOnBorders();
        if (hand)
            for (const Ref<Card>& card : allHandCards)
                if (StillExists(card)) card->object().setParent(hand.get(), true);
    }
    co_await NextFrame();

    // From here on the cards stay where the layout put them and move freely.
    if (grid) grid->setEnabled(false);
    co_await NextFrame();

    if (firstBuild) {
        LayBoardBorders();
        if (readSavedInt(keys::FirstTime) == 0)
            AddStartingHand();
        else
            RestoreStoredHand();
    }
    for (const Ref<Card>& card : allHandCards)
        setFaceHeight(card, kHandFaceStart);
    for (const Ref<Card>& card : allDeckCards)
        setFaceHeight(card, kBoardFaceStart);
    co_await Wait(0.8f);

    SaveStore::shared().writeInt(keys::FirstTime, 1);
    if (services && services->rules) services->rules->SaveHandCards();
    startRoutine(DealHand());
    startRoutine(DealBoard());
}

void DungeonBehaviour::RemoveCard(Ref<Card> card) {
    eraseCard(allHandCards, card);
    eraseCard(allDeckCards, card);
    // An empty card stays in its grid cell; any other leaves the hand or board it was part of.
    if (StillExists(card) && card->cardType != CardType::empty && canvas)
        card->object().setParent(canvas.get(), true);
    startRoutine(RealignHand(card));
}

Routine DungeonBehaviour::RealignHand(Ref<Card> card) {
    co_await NextFrame();
    if (StillExists(card) && card->cardType != CardType::empty && canvas &&
        card->object().parent() == canvas.get()) {
        // The canvas's last two children stay drawn above the leaving card.
        card->object().setSiblingIndex(std::max(0, int(canvas->childCount()) - 3));
    }
    const float time = TimeMove();
    for (std::size_t i = 0; i < allHandCards.size(); ++i) {
        const Ref<Card>& handCard = allHandCards[i];
        if (!StillExists(handCard)) continue;
        if (i >= handCards.size() || !handCards[i]) {
            logWarning("no hand slot " + std::to_string(i) + ": that hand card stays where it is");
            continue;
        }
        tweenMove(handCard->object(), handCards[i]->position(), time);
        tweenRotate(handCard->object(), handCards[i]->rotation(), time);
    }
}

void DungeonBehaviour::RevealHiddenEnemies() {
    const std::vector<Ref<Card>> enemies = allEnemies;
    for (const Ref<Card>& enemy : enemies) {
        // A boss is never face-down; only hidden enemies turn up, each with its own on-show effect.
        if (!StillExists(enemy) || enemy->isShow || enemy->cardType != CardType::enemy) continue;
        enemy->Reveal(true);
        lastRevealedEnemy = enemy;
    }
    if (StillExists(lastRevealedEnemy)) startRoutine(PauseForReveal(lastRevealedEnemy));
}

void DungeonBehaviour::ShowRewardChoice() {
    if (rewards)
        rewards->ShowRewardChoice();
    else
        logWarning("the level has no reward choice: nothing is offered after the floor");
}

Routine DungeonBehaviour::PauseForReveal(Ref<Card> card) {
    if (services) services->BlockPlay();
    co_await Wait(card->attackTime + card->rotateTime);
    // Enemies turned up by the alarm may have killed the hero, or an enemy turn may be running: then
    // play stays blocked and the turn (if any) gives control back when it ends.
    if (services) services->GivePlayBack();
}

} // namespace mk
