// Attacks made by dragging a card onto another, and the strike motion they share.
#include "game/level/BoardAttacks.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/Card.h"
#include "game/level/CardPlay.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SteamAchivements.h"

namespace mk {
namespace {

// Seconds between the hits and what follows them: the enemy turn or the settling of the dragged
// card.
constexpr float kAfterHit = 0.2f;

} // namespace

// Relies on the caller having checked services. Without a target the motion is skipped, yet the
// dragged card is still counted as played.
Routine BoardAttacks::StrikeAndCount(Ref<Card> dragged, Ref<Card> target, bool withHitEffect,
                                     AudioClip clip) {
    services->BlockPlay();
    if (dragged && target)
        co_await StrikeMotion(dragged->object().ref(), target->object().ref(), withHitEffect, clip);
    // The card is tested again because it may have been destroyed while the strike was awaited.
    if (dragged && cardPlay) cardPlay->OnCardPlayed(dragged);
}

Routine BoardAttacks::StrikeMotion(Ref<SceneObject> moving, Ref<SceneObject> target, bool withHitEffect,
                                   AudioClip clip) {
    if (services) services->PlaySound(clip);
    if (!moving || !target) co_return;
    const Card* movingCard = moving->getComponent<Card>();
    // The sign of every offset in the motion. With the target at y 5, an offset of 3 puts an
    // energize spell at 8 and any other card at 2.
    const float d =
        movingCard && movingCard->spellType == SpellType::energize && movingCard->cardType == CardType::spell
            ? 1.0f
            : -1.0f;
    // Reads the target's place at each call, so the card follows a target that moves. If the
    // target is gone, the offset is taken from the moving card itself, which is why each call
    // needs that card to be alive.
    auto above = [&](float by) {
        const Vec3 at = target ? target->position() : moving->position();
        return Vec3{at.x, at.y + by * d, at.z};
    };

    tweenMove(*moving, above(3.0f), 0.2f);
    co_await Wait(0.2f);
    // The object can be destroyed during any wait, so it is tested after each one before it is
    // touched again.
    if (!moving) co_return;
    tweenMove(*moving, above(3.2f), 0.2f);
    tweenScale(*moving, 1.2f, 0.2f);
    co_await Wait(0.2f);
    if (!moving) co_return;
    tweenMove(*moving, above(2.0f), 0.1f);
    tweenScale(*moving, 1.0f, 0.1f);
    co_await Wait(0.1f);
    if (!moving) co_return;
    if (withHitEffect && movingCard && target) {
        const Vec3 at = target->position();
        if (Card* card = moving->getComponent<Card>()) card->SpawnEffect(card->showVFX, at.x, at.y);
    }
    // The card starts to draw back, but the routine ends without waiting for it: the waits add up
    // to 0.2 + 0.2 + 0.1 = 0.5 s, and the caller deals its damage during this last move.
    tweenMove(*moving, above(3.0f), 0.2f);
}

Routine BoardAttacks::WeaponAttackSequence() {
    if (!play || !services) co_return;
    // Both cards are fixed before the first wait, so the damage goes to the pair that was struck
    // even if the controller's state changes meanwhile.
    const Ref<Card> weapon = play->tempCard;
    const Ref<Card> target = play->CardUnderDragged();
    co_await StrikeAndCount(weapon, target, true, services->clips.weaponAttackSnd);
    MainHero* hero = services->hero.get();
    if (target && target->enemyType == EnemyType::counterstrike && hero)
        hero->TakeDamage(1, false, false, DamageType::enemy);
    // A triple result turns a weapon of 4 into a hit of 12. The counterstrike above has already
    // hurt the hero, even if this hit finishes the target.
    if (target && weapon) target->TakeHit(play->IsTripleResult() ? 3 * weapon->value : weapon->value);
    co_await Wait(kAfterHit);

    // The turn runs as a routine of its own, so the dragged card is settled without waiting for
    // the turn to finish.
    play->startRoutine(play->EnemyTurnSequence()); // not waited for
    if (cardPlay) cardPlay->SettleDraggedCard();
}

Routine BoardAttacks::CharmedAttackSequence() {
    if (!play || !services) co_return;
    const Ref<Card> attacker = play->tempCard;
    const Ref<Card> target = play->CardUnderDragged();
    co_await StrikeAndCount(attacker, target, true, services->clips.enemyAttackSnd);
    if (attacker && target) {
        // Read before the target is hit, so the answer does not depend on what the hit does to it.
        // Only the attacker's side is tripled: 3 against 2 deals 9 and takes 2.
        const int answer = target->valueAttack;
        target->TakeHit(play->IsTripleResult() ? 3 * attacker->valueAttack : attacker->valueAttack);
        if (attacker) attacker->TakeHit(answer);
    }
    co_await Wait(kAfterHit);

    // No enemy turn follows: a charmed enemy's fight is its own.
    if (cardPlay) cardPlay->SettleDraggedCard();
}

Routine BoardAttacks::TrapKillSequence(Ref<Card> dragged) {
    if (!play || !services) co_return;
    const Ref<Card> other = play->CardUnderDragged();
    co_await StrikeAndCount(dragged, other, false, services->clips.trapSnd);
    // Each card is hit with its own value, not with the other's, so neither outlasts the other by
    // being stronger.
    if (other) other->TakeHit(other->value);
    if (dragged) dragged->TakeHit(dragged->value);
    co_await Wait(kAfterHit);

    services->ReportAchievement(&SteamAchivements::achiveKillEnemyByTrap);
    if (cardPlay) cardPlay->SettleDraggedCard();
}

} // namespace mk
