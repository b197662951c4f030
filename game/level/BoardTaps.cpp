/*
 * Turns a tap on a face-up board card into its effect, chosen by the card's type. UseBoardCard
 * waits a frame, checks that the card and the controller are still there, and then branches;
 * enemies, the boss and traps react only while the controller's quick-tap flag is set. Both bites
 * begin with StrikeSplash, then hit and feed by the hero's type, and may end in an attack in
 * return. The helpers use play and services unchecked at first because UseBoardCard has tested
 * them, and the bites test again after a wait.
 */
#include "game/level/BoardTaps.h"
#include "engine/scene/SceneObject.h"
#include "game/level/Card.h"
#include "game/level/CardTaking.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/FloorExit.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelText.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <vector>

namespace mk {
namespace {

constexpr float kBeforeTheAnswer = 0.2f; // a bitten foe that lives strikes back after this

bool isVampire(const MainHero* hero) {
    return hero && hero->heroType == HeroType::vampire;
}

} // namespace

Routine BoardTaps::UseBoardCard(Ref<Card> card) {
    co_await NextFrame();
    // The card may have been turned, destroyed or left without its controller during that frame,
    // so everything is tested after the wait and not before.
    if (!card || !card->isShow || card->object().isBeingDestroyed() || !play || !services) co_return;
    MoveByFinger& c = *play;
    switch (card->cardType) {
    case CardType::enemy:
        if (c.isQuickTap) co_await BiteEnemy(card);
        break;
    case CardType::boss:
        if (c.isQuickTap) co_await BiteBoss(card);
        break;
    case CardType::trapDamage:
        if (c.isQuickTap) SetOffDamageTrap(*card);
        break;
    case CardType::trapAlarm:
        if (c.isQuickTap) SetOffAlarm(*card);
        break;
    case CardType::key:
        if (c.isExitUnlocked)
            c.ShowInformation(false, levelText("Localization.info_cardExit"));
        else
            c.ShowInformation(true, levelText("Localization.info_needDoor"));
        break;
    case CardType::exit:
        if (!card->isOpen)
            c.ShowInformation(true, levelText("Localization.info_needKey"));
        else if (floorExit)
            co_await floorExit->WalkThroughExit(card);
        break;
    default:
        if (taking) taking->CollectCard(card);
        break;
    }
}

// Runs before the bite's own damage, so a counterstrike enemy costs the hero 1 even when that bite
// finishes it.
void BoardTaps::StrikeSplash(Card& foe) {
    services->PlaySound(&LevelClips::bloodSnd);
    const Vec3 at = play->PointerWorldPosition();
    foe.SpawnEffect(foe.showVFX, at.x, at.y);
    if (foe.enemyType == EnemyType::counterstrike && services->hero)
        services->hero->TakeDamage(1, false, false, DamageType::enemy);
}

Routine BoardTaps::BiteEnemy(Ref<Card> enemy) {
    StrikeSplash(*enemy);
    MainHero* hero = services->hero.get();
    if (isVampire(hero)) {
        // Each bite on the same enemy goes deeper: it hits harder and feeds more.
        const int fed = enemy->bloodyValue;
        // The count of earlier bites is read before the hit. The first bite (0) hits for 2 and
        // feeds 1, the second (1) hits for 3 and feeds 2. An enemy that cannot be eaten never
        // raises the count, so it keeps taking 2.
        enemy->TakeHit(fed + 2);
        if (enemy->canEatEnemy == CanEatEnemy::yes) {
            hero->AddHungry(fed + 1);
            enemy->bloodyValue = fed + 1;
            // Only a bite that brings an eatable enemy down counts towards the saved number.
            if (enemy->value <= 0) {
                raiseSavedInt(keys::VampireBiteCount);
            }
            play->ShowVampireBiteCount();
        }
    } else {
        enemy->TakeHit(1);
    }
    // An enemy that is gone or has no value left gives no answer, and no enemy turn follows.
    if (!enemy || enemy->value <= 0) co_return;
    co_await Wait(kBeforeTheAnswer);
    if (!play) co_return;
    co_await play->EnemyTurnSequence();
}

Routine BoardTaps::BiteBoss(Ref<Card> boss) {
    StrikeSplash(*boss);
    MainHero* hero = services->hero.get();
    if (isVampire(hero)) {
        // Unlike an ordinary enemy, the boss takes 2 from every vampire bite; only the feeding
        // grows, from 1 to 2 to 3, and only while its status is alive.
        boss->TakeHit(2);
        if (boss->enemyStatus == EnemyStatus::alive) {
            hero->AddHungry(boss->bloodyValue + 1);
            boss->bloodyValue += 1;
        }
    } else {
        boss->TakeHit(1);
    }
    MoveByFinger& c = *play;
    // The ghost answers only once its hit count is down, as in the enemy turn.
    if (boss->enemyType == EnemyType::bossGhost && c.curMovesBossRound > 0) co_return;
    // A beaten boss does not strike back, but the round count is still set back to its start.
    if (boss->value <= 0) {
        c.curMovesBossRound = c.countMovesBossRound;
        co_return;
    }
    co_await Wait(kBeforeTheAnswer);
    if (!play || !boss) co_return;
    co_await play->EnemyAttackSequence(boss);
    // The count restarts only after the attack has finished, and the controller may have gone
    // during it.
    if (play) play->curMovesBossRound = play->countMovesBossRound;
}

void BoardTaps::SetOffDamageTrap(Card& trap) {
    if (services->hero) services->hero->TakeDamage(trap.value, false, false, DamageType::trap);
    // The hero is hurt first. The trap is hit with its own value only when SpendPoint returns
    // false.
    if (!trap.SpendPoint()) trap.TakeHit(trap.value);
}

void BoardTaps::SetOffAlarm(Card& alarm) {
    MainHero* hero = services->hero.get();
    DungeonBehaviour* dungeon = services->dungeon.get();
    if (dungeon) {
        // A copy: turning an enemy face-down leaves the board list as it is, but stay safe.
        const std::vector<Ref<Card>> board = dungeon->allDeckCards;
        for (const Ref<Card>& card : board) {
            // The boss has a card type of its own, so it is passed over here along with face-down
            // cards.
            if (!card || !card->isShow || card->cardType != CardType::enemy) continue;
            // The effect comes from the hero, so without one the enemies are still hidden, just
            // without it.
            if (hero) {
                const Vec3 at = card->object().position();
                card->SpawnEffect(hero->twistVFX, at.x, at.y);
            }
            play->HideCard(card);
        }
    }
    // Outside the dungeon test, so the alarm is used up even when there is no board to turn.
    alarm.TakeHit(alarm.value);
    services->PlaySound(&LevelClips::bombSnd);
}

} // namespace mk
