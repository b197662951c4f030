// The play controller's own state: waking and starting with the level, where the pointer is and
// what lies under it, the tap window, a card's move back, the level-start veil and the information line.
#include "game/level/MoveByFinger.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DragAndDrop.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SteamAchivements.h"
#include <string>

namespace mk {
namespace {

// Turns mouse, touch and gamepad input into one pointer position and one click state, and looks up
// what lies under that pointer. Input callbacks registered in start write the state, and the query
// methods read it. Each frame in which play is allowed goes either to the drag handler or to a
// plain raycast. The loading veil and card moves are routines that block play through the shared
// level services; a card move gives it back itself, while the opening veil does not.
constexpr const char* kFade = "_FadeAmount";
// The veil's fade runs between these two values: opening climbs from 0 to 0.85, closing goes back
// down to 0.
constexpr float kVeilDissolved = 0.85f;
constexpr float kVeilCovers = 0.0f;
constexpr float kTapWindow = 0.2f;
constexpr float kPointerDepth = 0.1f;
constexpr int kLevelFrameRate = 60;

} // namespace

// ---- waking and starting ----

void MoveByFinger::awake() {
    controls = MyControl::create(Engine::current().input());
    if (!controls) logError("play controller: the input actions could not be made; only the mouse works");
}

void MoveByFinger::onEnable() {
    if (controls) controls->Enable();
}

void MoveByFinger::onDisable() {
    if (controls) controls->Disable();
}

void MoveByFinger::start() {
    Engine& engine = Engine::current();

    // The veil works on its own copy, so animating the fade leaves materialLoading unchanged.
    if (materialLoading) {
        loadingFadeMaterial = std::make_shared<Material>(*materialLoading);
    } else {
        logWarning("play controller: the veil has no material; it gets a plain dissolving one");
        loadingFadeMaterial = std::make_shared<Material>("dissolve");
    }
    // The image shares this same material object, which is why later writes to loadingFadeMaterial
    // show on the veil.
    if (loading) loading->material = loadingFadeMaterial;

    if (btnClose) btnClose->setActive(true);

    if (services) {
        if (SceneObject* found = engine.find("SteamAchivements"))
            services->achivements = found->getComponent<SteamAchivements>();
        if (!services->achivements)
            logWarning("play controller: no \"SteamAchivements\" object; achievements go unreported");
    }

    // A snapshot of life at this moment; later healing or damage does not alter it, and without a
    // hero it is false.
    startedWithOneLife = hero && hero->curLife == 1;

    engine.clock().setTargetFrameRate(kLevelFrameRate);

    if (controls) {
        PlayerActions player = controls->Player();
        // Click and touch share one field: 1 after a press, -1 after a release, the latest event
        // winning. These callbacks never set it back to 0.
        player.ClickMouse().performed.add([this](const CallbackContext&) { isClickGamepad = 1; });
        player.ClickMouse().canceled.add([this](const CallbackContext&) { isClickGamepad = -1; });
        player.Touch().performed.add([this](const CallbackContext&) { isClickGamepad = 1; });
        player.Touch().canceled.add([this](const CallbackContext&) { isClickGamepad = -1; });
        // The last position stays stored after the finger lifts, so a release can still be placed
        // on the board.
        player.TouchPosition().performed.add(
            [this](const CallbackContext& context) { touchScreenPosition = context.readVec2(); });
    }

    // The round counts down on this copy through GhostBossHit, leaving countMovesBossRound as the
    // starting value.
    curMovesBossRound = countMovesBossRound;
    startRoutine(LiftLoadingVeil());
    ShowVampireBiteCount();
}

void MoveByFinger::update() {
    // Play is gated: while it is blocked the frame neither looks under the pointer nor touches the
    // click state, so a touch or gamepad release waits for the first free frame.
    if (!services || !services->isCanMove()) return;
    if (dragAndDrop)
        dragAndDrop->Frame();
    else
        RaycastUnderPointer();
}

// ---- the veil ----

Routine MoveByFinger::LiftLoadingVeil() {
    if (services) services->BlockPlay(); // the board deal gives play back once the floor is in place
    // Set before the veil is switched on, so it never appears with an older fade value.
    if (loadingFadeMaterial) loadingFadeMaterial->setFloat(kFade, kVeilCovers);
    if (loading) loading->object().setActive(true);
    co_await Wait(0.1f);

    // Ten card moves long: at the fallback time of 0.2 this gives 2 seconds.
    const float veil = 10 * TimeMove();
    OpenVeil(veil);
    if (services) services->PlaySound(&LevelClips::miasmSnd);
    // Lasts as long as the tween; switching the veil off sooner would cut the dissolve short.
    co_await Wait(veil);

    if (loading) loading->object().setActive(false);
}

void MoveByFinger::ShowVeilDissolved() {
    if (loadingFadeMaterial) loadingFadeMaterial->setFloat(kFade, kVeilDissolved);
    if (loading) loading->object().setActive(true);
}

void MoveByFinger::CloseVeil(float seconds) {
    if (!loadingFadeMaterial) return;
    // Has to come before the fade is set to its dissolved value, or the old tween could overwrite
    // it.
    killTweensOf(*loadingFadeMaterial); // a veil still opening gives way to the closing one
    ShowVeilDissolved();
    tweenMaterialFloat(loadingFadeMaterial, kFade, kVeilCovers, seconds, object().anchor())
        .setEase(Ease::Linear);
}

// Starts from whatever fade the material has now and does not switch the veil on, so the caller
// must show it covered first, as LiftLoadingVeil does.
void MoveByFinger::OpenVeil(float seconds) {
    if (!loadingFadeMaterial) return;
    killTweensOf(*loadingFadeMaterial);
    tweenMaterialFloat(loadingFadeMaterial, kFade, kVeilDissolved, seconds, object().anchor())
        .setEase(Ease::Linear);
}

// ---- input ----

bool MoveByFinger::PressedThisFrame() const {
    Engine& engine = Engine::current();
    if (!engine.platform().isHandheld() && engine.input().mousePressedThisFrame(MouseButton::Left))
        return true;
    // This tests a stored state, not an edge: it stays true on later calls until isClickGamepad is
    // changed. The mouse test above holds only for the frame of the press.
    return isClickGamepad == 1;
}

bool MoveByFinger::ReleasedThisFrame() const {
    Engine& engine = Engine::current();
    if (!engine.platform().isHandheld() && engine.input().mouseReleasedThisFrame(MouseButton::Left))
        return true;
    return isClickGamepad == -1;
}

void MoveByFinger::TouchPosition(Vec2 touch) {
    touchScreenPosition = touch;
}

Vec2 MoveByFinger::PointerScreenPosition() const {
    Engine& engine = Engine::current();
    // On a handheld the mouse is ignored and the last reported touch is used; elsewhere the mouse
    // position counts, even if the click came from a gamepad.
    return engine.platform().isHandheld() ? touchScreenPosition : engine.input().mousePosition();
}

Vec3 MoveByFinger::PointerWorldPosition() const {
    const Vec2 world = Engine::current().screenToWorld(PointerScreenPosition());
    return {world.x, world.y, kPointerDepth};
}

void MoveByFinger::RaycastUnderPointer() {
    Engine& engine = Engine::current();
    raycastResults.clear(); // one list for the whole level: it keeps its room between frames
    pointerData = PointerScreenPosition();
    const std::vector<RaycastHit> hits = engine.pointer().raycast(engine.screenToCanvas(pointerData));
    raycastResults.insert(raycastResults.end(), hits.begin(), hits.end());
}

Card* MoveByFinger::CardUnderDragged() const {
    // Entry 0 is taken to be the dragged card itself, so the card beneath it is entry 1, and fewer
    // than two hits mean nothing lies there. The answer is only as fresh as the last raycast.
    if (raycastResults.size() < 2 || !raycastResults[1].object) return nullptr;
    return raycastResults[1].object->getComponent<Card>();
}

void MoveByFinger::ReturnDraggedCard() {
    if (tempCard) {
        const Vec2 start = startCardPosition;
        // Move blocks play until the card is home, so it cannot be picked up again on the way.
        startRoutine(Move(tempCard->object().ref(), {start.x, start.y, 0}, startCardRotation));
    }
    // The drag state is cleared even when there is no card to send back. Once tempCardMove is
    // empty, HoverCard accepts cards again.
    tempCardMove.reset();
    isStartMove = false;
}

// ---- small sequences ----

Routine MoveByFinger::Click() {
    // A caller can tell a tap from a longer press by whether this is still set; it clears itself
    // after 0.2 seconds.
    isQuickTap = true;
    co_await Wait(kTapWindow);
    isQuickTap = false;
}

// The parameters are taken by value because the routine outlives the call that starts it.
Routine MoveByFinger::Move(Ref<SceneObject> whatMove, Vec3 whereMove, Vec3 whereRotate) {
    // A local copy makes sure that play is given back to the same services that blocked it, even
    // if the member changes during the wait.
    const Ref<LevelServices> level = services;
    // Read once, so both tweens and the wait last equally long.
    const float time = TimeMove();
    if (level) level->BlockPlay();
    if (whatMove) {
        tweenMove(*whatMove, whereMove, time);
        tweenRotate(*whatMove, whereRotate, time);
        if (Card* card = whatMove->getComponent<Card>()) card->SetHoverScale(1);
    }
    // Block and release stay paired even when there is no object to move; the wait then simply
    // passes.
    co_await Wait(time);
    if (level) level->GivePlayBack();
}

// ---- the information line and the bite count ----

void MoveByFinger::ShowInformation(bool attention, const std::string& text) {
    if (services) services->ShowInformation(attention, text);
}

void MoveByFinger::ShowVampireBiteCount() {
    if (!vampireBiteCount) return;
    vampireBiteCount->text = "+" + std::to_string(readSavedInt(keys::VampireBiteCount));
}

// ---- helpers ----

std::vector<Ref<Card>> MoveByFinger::GetShownEnemies() const {
    // Keeps the order of allEnemies and skips empty references; without a dungeon the list is
    // empty.
    std::vector<Ref<Card>> shown;
    if (!dungeon) return shown;
    for (const Ref<Card>& enemy : dungeon->allEnemies)
        if (enemy && enemy->isShow) shown.push_back(enemy);
    return shown;
}

bool MoveByFinger::HeroIsDead() const {
    return hero && hero->isDeath;
}

float MoveByFinger::TimeMove() const {
    // The fallback keeps moves and waits at a usable length when there are no services.
    return services ? services->timeMove : 0.2f;
}

// ---- what the level's cards and board ask of the controller ----

void MoveByFinger::GhostBossHit() {
    curMovesBossRound -= 1;
}

void MoveByFinger::HandCardAdded() {
    ++curHandMax;
}

bool MoveByFinger::HoverCard(Ref<Card> card) {
    // ReturnDraggedCard sends tempCard home, so letting a hover replace it during a drag would
    // move the wrong card. The result tells the caller whether the hover was accepted.
    if (tempCardMove) return false; // a drag keeps its card
    tempCard = card;
    return true;
}

} // namespace mk
