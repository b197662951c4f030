// Playing a card onto the hero, settling a dragged card, removing a used card, and the every-N relics.
#include "game/level/CardPlay.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/HeroFlights.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelText.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <string>

namespace mk {
namespace {

// Compared with the saved Level; on other floors AfterMoveCheck ends without building anything.
constexpr int kBossFloor = 29;

} // namespace

// ---- a tapped hand card ----

void CardPlay::PlayCardOnHero(Ref<Card> card) {
    if (!card || !services) return;
    MainHero* hero = services->hero.get();
    raiseSavedInt(keys::TrovPlayedCard); // every call counts, also a refused card
    if (!hero) return;

    // Starts the flight as a routine on `flights`, so the tap does not wait for it. An absent hero
    // image is passed on as a null icon.
    auto fly = [&](const Ref<SceneObject>& icon) {
        if (flights) flights->startRoutine(flights->FlyToHeroSequence(card, icon));
    };
    switch (card->cardType) {
    case CardType::food:
        OnCardPlayed(card);
        fly(hero->hungryHeroImg ? hero->hungryHeroImg->object().ref() : Ref<SceneObject>{});
        StartConsume(card);
        break;
    case CardType::gold:
        OnCardPlayed(card);
        fly(hero->goldHeroImg);
        StartConsume(card);
        break;
    case CardType::life:
    case CardType::maxLife:
        // Set for life but not for maxLife. Card::TakeHit reads this key when a boss dies and
        // reports the achievement only while it is still 0.
        if (card->cardType == CardType::life) SaveStore::shared().writeInt(keys::AchiveWithoutHeal, 1);
        OnCardPlayed(card);
        fly(hero->lifeHeroImg ? hero->lifeHeroImg->object().ref() : Ref<SceneObject>{});
        StartConsume(card);
        break;
    case CardType::mana:
        OnCardPlayed(card);
        fly(hero->manaHeroImg ? hero->manaHeroImg->object().ref() : Ref<SceneObject>{});
        StartConsume(card);
        break;
    case CardType::spell:
        SaveStore::shared().writeInt(keys::AchiveWithoutSpells, 1);
        // Checked before SpendPoint, so a rest spell refused for hunger keeps its markers.
        if (card->spellType == SpellType::rest && hero->isHungry) {
            services->ShowInformation(true, levelText("Localization.informNotWhenHungry"));
            return;
        }
        // One tap per point marker: the tap that leaves none casts.
        if (card->SpendPoint()) return;
        // Reached once no marker is left. With two markers the first tap returns above and the
        // second arrives here; if the hero refuses, the card stays in the hand, and the next tap
        // comes straight back here because SpendPoint answers false on an empty list.
        if (!hero->CanPlaySpell(*card)) return;
        hero->PlaySpell(card);
        StartConsume(card);
        break;
    case CardType::armor:
        // These two heroes may add armor to what they wear. Other heroes must be down to 0 first;
        // their refusal neither consumes the card nor counts it for the relics.
        if (hero->heroType == HeroType::knight || hero->heroType == HeroType::vampire) {
            fly(hero->armorImg);
            StartConsume(card);
            OnCardPlayed(card);
        } else if (hero->curArmor > 0) {
            services->ShowInformation(true, levelText("Localization.informArmorAdd"));
        } else {
            fly(hero->armorImg);
            OnCardPlayed(card);
            StartConsume(card);
        }
        break;
    default:
        break;
    }
}

// ---- a dragged card after its routine ----

void CardPlay::SettleDraggedCard() {
    if (!play) return;
    const Ref<Card> card = play->tempCard;
    if (card) {
        // Spent for an enemy card too, though its answer is then ignored: an enemy goes by its
        // remaining life. Another card with three markers is left with two and returns to its
        // place; with one marker, or none, it is consumed.
        const bool pointsLeft = card->SpendPoint();
        const bool usedUp = card->cardType == CardType::enemy ? card->value <= 0 : !pointsLeft;
        if (usedUp) {
            raiseSavedInt(keys::TrovPlayedCard);
            StartConsume(card);
        } else {
            const Vec2 start = play->startCardPosition;
            play->startRoutine(
                play->Move(card->object().ref(), {start.x, start.y, 0}, play->startCardRotation));
        }
    }
    play->tempCardMove.reset();
}

// ---- removing a used card ----

void CardPlay::StartConsume(Ref<Card> card) {
    // Run on this object rather than on the card, because the card's object is destroyed by its
    // own removal while this routine still has steps to do.
    startRoutine(ConsumeCard(card));
}

Routine CardPlay::ConsumeCard(Ref<Card> card) {
    // Lets the caller finish first: the armor case calls OnCardPlayed after StartConsume, and the
    // card must not have been taken away by then.
    co_await NextFrame();

    // Paired with GivePlayBack one frame later; an exit added between the two would leave play
    // blocked.
    if (services) services->BlockPlay();
    DungeonBehaviour* dungeon = services ? services->dungeon.get() : nullptr;
    if (dungeon) dungeon->RemoveCard(card);
    if (card) card->Discard();
    if (play) {
        play->tempCard.reset();
        play->tempCardMove.reset();
    }
    co_await NextFrame();

    if (services) services->GivePlayBack();
    if (play && dungeon) {
        // Taken after RemoveCard and before saving, so the hand size matches the list at the
        // moment the hand is stored.
        play->curHandMax = int(dungeon->allHandCards.size());
        play->SaveHandCards();
    }
    startRoutine(AfterMoveCheck());
}

Routine CardPlay::AfterMoveCheck() {
    // Leaves the last move time to settle before the board is counted; the lists are then read
    // afresh.
    co_await Wait(services ? services->timeMove : 0.2f);
    DungeonBehaviour* dungeon = services ? services->dungeon.get() : nullptr;
    // Both lists must hold exactly one card: a face-down card or a second enemy still on the board
    // holds the next wave back.
    if (!dungeon || dungeon->allDeckCards.size() != 1 || dungeon->allEnemies.size() != 1) co_return;
    if (readSavedInt(keys::Level) != kBossFloor) co_return;
    const Ref<Card>& boss = dungeon->allEnemies.front();
    // Brings the ghost two moves nearer to attacking, since it attacks once this count is down to
    // 0. Done before the floor is built.
    if (play && boss && boss->enemyType == EnemyType::bossGhost) play->curMovesBossRound -= 2;
    dungeon->BuildFloor(false);
}

// ---- the played-card count ----

bool CardPlay::Every(int period) const {
    // With period 5 this holds at counts 5, 10 and 15. Count 0 is excluded because 0 % 5 is 0 too,
    // and a period of 0 never reaches the division.
    return play && period > 0 && play->countPlayCard > 0 && play->countPlayCard % period == 0;
}

void CardPlay::OnCardPlayed(Ref<Card> card) {
    if (!play || !services) return;
    SaveStore& store = SaveStore::shared();
    // Reloaded even for an offered card, so the controller's copy agrees with the store although
    // nothing is added.
    play->countPlayCard = readSavedInt(keys::CountPlayCard);
    if (!card || card->isReward || card->isForGold) return; // offered cards are not counted
    play->countPlayCard += 1;
    store.writeInt(keys::CountPlayCard, play->countPlayCard);

    MainHero* hero = services->hero.get();
    if (!hero) return;
    const RelicPeriods& every = play->relicPeriods;
    // The rules are tested one by one, so several can fire on the same card: periods 2 and 3 both
    // act at count 6.
    if (Every(every.relicRestoreArmorAfterPlayCard) && hero->HasRelic(RelicType::relic_playCardAddArmor))
        hero->AddArmor(1);
    if (Every(every.relicRestoreFearAfterPlayCard) && hero->HasRelic(RelicType::relic_playCardAddFear))
        hero->LowerFear(1);
    if (Every(every.relicRestoreHpAfterPlayCard) && hero->HasRelic(RelicType::relic_playCardAddHp))
        hero->AddLife(1);
    if (Every(every.relicRestoreHungryAfterPlayCard) && hero->HasRelic(RelicType::relic_playCardAddHungry))
        hero->AddHungry(1);
    if (Every(every.relicRestoreManaAfterPlayCard) && hero->HasRelic(RelicType::relic_playCardAddMana))
        hero->AddMana(1);
    if (Every(every.relicRandomEnemyDamageAfterPlayCard)) {
        const std::vector<Ref<Card>> shown = play->GetShownEnemies();
        // An empty list has to be ruled out before the draw, whose upper bound would otherwise be
        // -1.
        if (!shown.empty() && hero->HasRelic(RelicType::relic_playCardDamageRandomEnemy)) {
            const int pick = Random::shared().rangeInclusive(0, int(shown.size()) - 1);
            // `shown` is a separate list, so a kill that erases the enemy from the dungeon's lists
            // leaves it intact. While the hero is weakened, TakeHit lowers this 1 to 0.
            if (const Ref<Card>& enemy = shown[std::size_t(pick)]) enemy->TakeHit(1);
        }
    }

    if (Every(every.relicAutomatUseSkill) && hero->HasRelic(RelicType::relic_automatSkillAfterShowCard))
        hero->UseHeroSkill(true);

    if (hero->allRelics) {
        // Relics are told of every counted card, whatever the periods above; those already being
        // destroyed are passed over.
        for (const auto& child : hero->allRelics->children())
            if (Relic* relic = child->isBeingDestroyed() ? nullptr : child->getComponent<Relic>())
                relic->CountPlayedCard();
    }
}

} // namespace mk
