#include "game/level/FloorExit.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SteamAchivements.h"
#include <unordered_set>

namespace mk {
namespace {

constexpr int kLevelScene = 1; // the level scene's number: every floor loads it afresh
constexpr int kHundredFloors = 100;
// The floor change's veil: fixed seconds, whatever the card moves take.
constexpr float kClearVeilClose = 1.25f;
constexpr float kClearVeilClosed = 1.75f;
constexpr float kClearVeilOpen = 1.25f;

} // namespace

// ---- walking through the exit ----

Routine FloorExit::WalkThroughExit(Ref<Card> exit) {
    if (!play || !services) co_return;
    MoveByFinger& c = *play;
    if (c.btnClose) c.btnClose->setActive(false);
    services->PlaySound(&LevelClips::openDoorSnd);
    raiseSavedInt(keys::Level);
    if (c.dungeon)
        for (const Ref<Card>& card : c.dungeon->allDeckCards)
            if (card && card->mark) card->mark->setActive(false);
    services->BlockPlay();
    if (exit) exit->isOpen = false;

    const int floorsLeft = raiseSavedInt(keys::AchiveLevel);
    if (floorsLeft == 1)
        services->ReportAchievement(&SteamAchivements::achiveFirstFloor);
    else if (floorsLeft == kHundredFloors)
        services->ReportAchievement(&SteamAchivements::achive100Floor);
    if (c.hero && c.hero->curLife == 1 && c.startedWithOneLife)
        services->ReportAchievement(&SteamAchivements::achiveFloorWith1hp);

    // Every face-up enemy still on the board strikes once more before the floor ends.
    co_await c.EnemyTurnSequence();
    startRoutine(ClearFloorSequence());
}

// ---- the floor change ----

Routine FloorExit::ClearFloorSequence() {
    if (!play || !services) co_return;
    services->BlockPlay();
    play->CloseVeil(kClearVeilClose);
    services->PlaySound(&LevelClips::miasmSnd);
    co_await Wait(kClearVeilClosed);

    ClearBoard();
    if (play && play->dungeon) play->dungeon->ShowRewardChoice();
    co_await NextFrame();

    if (!play || !services) co_return;
    play->OpenVeil(kClearVeilOpen);
    services->PlaySound(&LevelClips::miasmSnd);
    co_await Wait(kClearVeilOpen);

    // A hero who died in the exit's last enemy turn keeps play blocked: the results lead on.
    if (services) services->GivePlayBack();
    if (play && play->loading) play->loading->object().setActive(false);
}

void FloorExit::ClearBoard() {
    DungeonBehaviour* dungeon = play ? play->dungeon.get() : nullptr;
    if (!dungeon) return;
    Engine& engine = Engine::current();
    // A card can stand in two lists (a board enemy in the board and the enemy list): each goes once.
    std::unordered_set<const SceneObject*> deleted;
    auto remove = [&](SceneObject* object) {
        if (!object || object->isBeingDestroyed() || !deleted.insert(object).second) return;
        engine.destroy(object);
    };
    for (auto* list :
         {&dungeon->allDeckCards, &dungeon->allCards, &dungeon->allEnemies, &dungeon->allResultCards})
        for (const Ref<Card>& card : *list)
            if (card) remove(&card->object());
    for (const Ref<SceneObject>& border : dungeon->allBorders)
        remove(border.get());
    dungeon->allDeckCards.clear();
    dungeon->allCards.clear();
    dungeon->allEnemies.clear();
    dungeon->allBorders.clear();
    dungeon->allResultCards.clear();
}

// ---- the next floor ----

void FloorExit::MoveToNextLevel() {
    if (!play || !services) return;
    if (services->isLeavingFloor()) {
        logInfo("floor exit: the next floor is already on its way; the second request is ignored");
        return;
    }
    play->SaveHandCards();
    startRoutine(NextFloorSequence());
}

Routine FloorExit::NextFloorSequence() {
    if (!play || !services) co_return;
    // Whatever finishes while the veil closes (a card still moving into the hand) leaves play blocked.
    services->LeaveFloor();
    if (play->dungeon && play->dungeon->btnSkip) play->dungeon->btnSkip->setActive(false);
    play->ShowVeilDissolved();
    const float timeMove = services->timeMove;
    co_await Wait(3 * timeMove);

    if (!play || !services) co_return;
    play->CloseVeil(10 * timeMove);
    services->PlaySound(&LevelClips::miasmSnd);
    co_await Wait(10 * timeMove);

    // The new scene builds floor "Level" and brings the stored hand back.
    Engine::current().loadScene(kLevelScene);
}

} // namespace mk
