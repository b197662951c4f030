// Fights on the board: opening a face-down card (which always provokes an enemy turn), the enemy turn
// in which every face-up enemy strikes the hero in dealing order, turning a card face-down again, and
// the recount of face-up enemies that the power-up enemies' attack follows.
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SteamAchivements.h"

namespace mk {
namespace {

constexpr float kAfterTurnOver = 0.2f; // the opening's wait beyond the card's own turn

bool isKeyOrExit(const Card& card) {
    return card.cardType == CardType::key || card.cardType == CardType::exit;
}

} // namespace

// ---- opening a card ----

void MoveByFinger::OpenCard(Ref<Card> card, bool byPlayer) {
    if (card) startRoutine(OpenCardSequence(card, byPlayer));
}

Routine MoveByFinger::OpenCardSequence(Ref<Card> card, bool byPlayer) {
    if (!card || !services) co_return;
    LevelServices& level = *services;
    level.PlaySound(&LevelClips::rotateCardSnd);

    const bool firstOpened = countShowCard == 0;
    countShowCard += 1;
    if (firstOpened && card->cardType == CardType::trapDamage)
        level.ReportAchievement(&SteamAchivements::achiveFirstTapTrap);
    if (countShowCard == 1 && isKeyOrExit(*card)) {
        firstShownKeyOrExit = true;
    } else if (countShowCard == 2 && firstShownKeyOrExit && isKeyOrExit(*card)) {
        level.ReportAchievement(&SteamAchivements::achiveFirstTapKeyDoor);
    }

    card->Reveal(byPlayer);
    startRoutine(EnemyTurnSequence()); // runs beside the opening, not waited for

    level.BlockPlay();
    co_await Wait(card->rotateTime + kAfterTurnOver);

    // The ogre grows on every second card opened while it is face-up; the wait gives each face-up
    // enemy its attack's time.
    float attacks = 0;
    if (dungeon) {
        for (const Ref<Card>& enemy : dungeon->allEnemies) {
            if (!enemy || !enemy->isShow) continue;
            if (enemy->enemyType == EnemyType::bossOgre) {
                enemy->tempAttackCount += 1;
                if (enemy->tempAttackCount % 2 == 0) {
                    enemy->valueAttack += 1;
                    enemy->RefreshValueText();
                }
            }
            attacks += enemy->attackTime;
        }
    }
    if (attacks > 0) co_await Wait(attacks);

    if (services) services->GivePlayBack();

    if (card && card->cardType == CardType::empty) {
        if (dungeon) dungeon->RemoveCard(card);
        Engine::current().destroy(&card->object());
    }
}

// ---- the enemy turn ----

Routine MoveByFinger::EnemyTurnSequence() {
    if (services) services->BeginEnemyTurn();

    // By index, with the count read afresh: cards that turn face-up while earlier ones attack take
    // part, and a card killed meanwhile is simply no longer there.
    for (std::size_t i = 0; dungeon && i < dungeon->allEnemies.size(); ++i) {
        const Ref<Card> enemy = dungeon->allEnemies[i];
        if (!enemy || !enemy->isShow) continue;
        if (enemy->enemyType == EnemyType::bossGhost && curMovesBossRound > 0) continue;
        co_await EnemyAttackSequence(enemy);
        curMovesBossRound = countMovesBossRound;
    }

    if (services) services->EndEnemyTurn();
}

Routine MoveByFinger::EnemyAttackSequence(Ref<Card> enemy) {
    if (enemy && enemy->cardType == CardType::boss)
        SaveStore::shared().writeInt(keys::AchiveWithoutBossDamage, 1);

    if (enemy) tweenScale(enemy->object(), 0.95f, 0.2f);
    co_await Wait(0.2f);
    if (enemy) tweenScale(enemy->object(), 1.2f, 0.1f);
    co_await Wait(0.1f);

    if (enemy) {
        if (hero)
            hero->TakeDamage(enemy->valueAttack, enemy->enemyType == EnemyType::ignoreArmor, false,
                             DamageType::enemy);
        tweenScale(enemy->object(), 1.0f, 0.2f);
    }
    co_await Wait(0.2f);
}

// ---- turning a card face-down ----

void MoveByFinger::HideCard(Ref<Card> card) {
    if (card) startRoutine(HideCardSequence(card));
}

Routine MoveByFinger::HideCardSequence(Ref<Card> card) {
    if (!card) co_return;
    if (services) services->BlockPlay();
    card->Conceal();
    co_await Wait(card->rotateTime);
    if (services) services->GivePlayBack();
}

// ---- face-up enemies ----

void MoveByFinger::RecountShownEnemies(Ref<Card> card) {
    shownEnemyCount = 0;
    if (!card || card->cardType != CardType::enemy || !dungeon) return;
    for (const Ref<Card>& enemy : dungeon->allEnemies)
        if (enemy && enemy->isShow) shownEnemyCount += 1;
    for (const Ref<Card>& enemy : dungeon->allEnemies) {
        if (!enemy || !enemy->isShow || enemy->enemyType != EnemyType::powerUpFromNewEnemy) continue;
        enemy->valueAttack = shownEnemyCount;
        enemy->RefreshValueText();
    }
}

} // namespace mk
