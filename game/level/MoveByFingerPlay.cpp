// The controller's operations whose work lives in the concerns of play: the drag and drop, playing
// cards onto the hero, the flights of card values, and the attacks of dragged cards.
#include "game/level/BoardAttacks.h"
#include "game/level/BoardTaps.h"
#include "game/level/CardPlay.h"
#include "game/level/DragAndDrop.h"
#include "game/level/HeroFlights.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"

namespace mk {

void MoveByFinger::BeginDrag() {
    if (dragAndDrop) dragAndDrop->BeginDrag();
}

// ---- playing a card onto the hero ----

void MoveByFinger::PlayCardOnHero(Ref<Card> card) {
    if (cardPlay) cardPlay->PlayCardOnHero(card);
}

void MoveByFinger::SettleDraggedCard() {
    if (cardPlay) cardPlay->SettleDraggedCard();
}

Routine MoveByFinger::ConsumeCard(Ref<Card> card) {
    if (cardPlay) co_await cardPlay->ConsumeCard(card);
}

void MoveByFinger::OnCardPlayed(Ref<Card> card) {
    if (cardPlay) cardPlay->OnCardPlayed(card);
}

Routine MoveByFinger::AfterMoveCheck() {
    if (cardPlay) co_await cardPlay->AfterMoveCheck();
}

// ---- card values applied to the hero ----

Routine MoveByFinger::FlyToHeroSequence(Ref<Card> card, Ref<SceneObject> icon) {
    if (heroFlights) co_await heroFlights->FlyToHeroSequence(card, icon);
}

void MoveByFinger::ApplyCardValue(CardType type, int value, Ref<SceneObject> copy) {
    if (heroFlights) heroFlights->ApplyCardValue(type, value, copy);
}

Routine MoveByFinger::RelicTakenSequence(Ref<Card> card) {
    if (heroFlights) co_await heroFlights->RelicTakenSequence(card);
}

// ---- attacks of dragged cards ----

Routine MoveByFinger::StrikeMotion(Ref<SceneObject> moving, Ref<SceneObject> target, bool withHitEffect,
                                   AudioClip clip) {
    if (boardAttacks) co_await boardAttacks->StrikeMotion(moving, target, withHitEffect, clip);
}

Routine MoveByFinger::WeaponAttackSequence() {
    if (boardAttacks) co_await boardAttacks->WeaponAttackSequence();
}

Routine MoveByFinger::CharmedAttackSequence() {
    if (boardAttacks) co_await boardAttacks->CharmedAttackSequence();
}

Routine MoveByFinger::TrapKillSequence(Ref<Card> dragged) {
    if (boardAttacks) co_await boardAttacks->TrapKillSequence(dragged);
}

bool MoveByFinger::IsTripleResult() {
    const int period = relicPeriods.relicTripleValue;
    if (countPlayCard <= 0 || period <= 0 || countPlayCard % period != 0) return false;
    return hero && hero->HasRelic(RelicType::relic_playCardTripleResult);
}

// ---- board taps ----

Routine MoveByFinger::UseBoardCard(Ref<Card> card) {
    if (boardTaps) co_await boardTaps->UseBoardCard(card);
}

} // namespace mk
