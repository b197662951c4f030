// The frame loop of pointer picking and dragging.
#include "game/level/DragAndDrop.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/level/BoardAttacks.h"
#include "game/level/Card.h"
#include "game/level/CardPlay.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelText.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SteamAchivements.h"
#include <string>

namespace mk {
namespace {

constexpr const char* kCardTag = "Card";
constexpr const char* kDestroyPlaceTag = "DestroyPlace";
constexpr int kDiscardsForAchievement = 100;

bool isFoe(const Card& card) {
    return card.cardType == CardType::enemy || card.cardType == CardType::boss;
}

bool isTrap(const Card& card) {
    return card.cardType == CardType::trapAlarm || card.cardType == CardType::trapDamage;
}

// The face-up board cards that can be picked up and dragged.
bool draggableOnBoard(const Card& card) {
    // A hidden card is never dragged, whatever its kind, so a press does not give away what it is.
    if (!card.isShow) return false;
    switch (card.cardType) {
    case CardType::boss:
    case CardType::enemy:
    case CardType::key:
    case CardType::trapDamage:
        return true;
    default:
        return false;
    }
}

} // namespace

// Index 0 is the topmost hit. During a drag that is the dragged card itself, so the drop code asks
// for index 1 to get what lies beneath. An index past the end, an empty hit or an object with
// another tag gives null.
Card* DragAndDrop::CardAt(std::size_t index) const {
    if (!play || index >= play->raycastResults.size()) return nullptr;
    const RaycastHit& hit = play->raycastResults[index];
    if (!hit.object || hit.tag() != kCardTag) return nullptr;
    return hit.object->getComponent<Card>();
}

// ---- the frame ----

void DragAndDrop::Frame() {
    if (!play || !services || !services->isCanMove()) return;
    MoveByFinger& c = *play;
    // The hits are refreshed before anything else, because the press, the release and the hand
    // card drop below all read them.
    c.RaycastUnderPointer();

    if (c.isStartMove && !c.tempCard) {
        // The dragged card is gone (thrown away by the hero's fear): nothing is held any more.
        c.isStartMove = false;
        c.tempCardMove.reset();
    }
    if (c.isStartMove) {
        if (c.tempCardMove) c.tempCardMove->setPosition(c.PointerWorldPosition() - c.dragOffset);
        // Drop dereferences tempCard, hence the test here.
        if (c.ReleasedThisFrame() && c.tempCard) Drop();
    } else if (!c.raycastResults.empty()) {
        if (c.PressedThisFrame()) {
            if (Card* card = CardAt(0)) Press(*card);
        } else if (c.ReleasedThisFrame() && c.tempCard) {
            Card* card = CardAt(0);
            if (card && !card->inHand && !card->isShow) OpenFaceDownCard(*card);
        }
    }

    // End of the frame: a release over a face-up board card taps it, also in the frame of a drop.
    if (c.ReleasedThisFrame()) {
        c.isClickGamepad = 0;
        Card* card = c.raycastResults.empty() ? nullptr : CardAt(0);
        if (card && card->isShow && !card->inHand) c.startRoutine(c.UseBoardCard(card));
    }
}

// ---- picking up ----

void DragAndDrop::Press(Card& card) {
    MoveByFinger& c = *play;
    // One click routine at a time: a second quick press replaces the first one's routine instead
    // of running beside it.
    if (c.clickRoutine) c.stopRoutine(c.clickRoutine);
    c.clickRoutine = c.startRoutine(c.Click());

    // Face-down cards and the other face-up board cards are only tapped.
    if (!card.inHand && !draggableOnBoard(card)) return;

    SceneObject& object = card.object();
    const Vec3 at = object.position();
    // Position and rotation are noted before the first drag movement, after which the card's
    // resting place could no longer be read from the object.
    c.startCardPosition = {at.x, at.y};
    c.startCardRotation = object.rotation();
    // As last sibling the card is drawn above its siblings, which also keeps it the first hit
    // while it is dragged.
    object.setAsLastSibling();
    // Must be set before BeginDrag, which returns at once without a tempCard.
    c.tempCard = &card;
    c.tempCardMove = object.ref();
    BeginDrag();
}

void DragAndDrop::BeginDrag() {
    MoveByFinger& c = *play;
    Card* card = c.tempCard.get();
    if (!card) return;
    const float time = services ? services->timeMove : 0.2f;
    // The face is eased back to its plain height and size, so it sits squarely on the object that
    // follows the pointer.
    if (card->child) {
        tweenLocalMoveY(*card->child, 0, time);
        tweenScale(*card->child, 1.0f, time);
    }
    const SceneObject* picked = c.raycastResults.empty() ? nullptr : c.raycastResults.front().object;
    const Vec3 from = picked ? picked->position() : card->object().position();
    // The offset keeps the card from jumping to the pointer. Picked at (5, 3) with the object at
    // (4, 1) it is (1, 2), and when the pointer reaches (7, 3) Frame puts the card at (6, 1).
    c.dragOffset = c.PointerWorldPosition() - from;
    c.isStartMove = true;
}

// ---- dropping ----

void DragAndDrop::Drop() {
    Card& dragged = *play->tempCard;
    if (dragged.isShow && !dragged.inHand)
        DropBoardCard(dragged);
    else
        DropHandCard(dragged);
}

void DragAndDrop::DropBoardCard(Card& dragged) {
    MoveByFinger& c = *play;
    switch (dragged.cardType) {
    case CardType::enemy:
    case CardType::trapDamage:
    case CardType::boss: {
        // The card has just been moved to the pointer, so the hits are taken again before asking
        // what lies beneath it.
        c.RaycastUnderPointer();
        const Card* under = CardAt(1);
        // The pair counts both ways round, enemy onto damage trap or damage trap onto enemy. A
        // boss can be dragged but never forms a pair, so it goes back.
        const bool pair = under && under->isShow &&
                          ((under->cardType == CardType::trapDamage && dragged.cardType == CardType::enemy) ||
                           (under->cardType == CardType::enemy && dragged.cardType == CardType::trapDamage));
        if (pair && attacks) {
            attacks->startRoutine(attacks->TrapKillSequence(&dragged));
            // Ending the drag stops Frame from pulling the card back to the pointer while the
            // sequence runs.
            c.isStartMove = false;
        } else {
            play->ReturnDraggedCard();
        }
        break;
    }
    case CardType::key: {
        c.RaycastUnderPointer();
        Card* exit = CardAt(1);
        // Only a face-up exit takes the key; over anything else, or over nothing, the key goes
        // back.
        if (!exit || !exit->isShow || exit->cardType != CardType::exit) {
            play->ReturnDraggedCard();
            break;
        }
        services->BlockPlay();
        services->PlaySound(&LevelClips::useCardKeySnd);
        Glide(dragged.object(), exit->object());
        if (DungeonBehaviour* dungeon = services->dungeon.get()) dungeon->RemoveCard(&dragged);
        dragged.Discard();
        // The key has been discarded, so both refs are dropped and the next frame finds nothing
        // held.
        c.tempCard.reset();
        c.tempCardMove.reset();
        c.isExitUnlocked = true;
        exit->OpenDoor();
        c.isStartMove = false;
        break;
    }
    default:
        play->ReturnDraggedCard();
        break;
    }
}

// The result tells the caller who settles the card: on true a routine has started and the caller
// ends the drag, on false the card has already been sent back. Charm and execution are refused for
// a boss with a message, while berserk and leech work on any foe.
bool DragAndDrop::StartTargetedSpell(const Card& spell, const Card& foe) {
    MoveByFinger& c = *play;
    const bool boss = foe.cardType == CardType::boss;
    switch (spell.spellType) {
    case SpellType::charm:
    case SpellType::execution:
        if (boss) {
            services->ShowInformation(true, levelText("Localization.boss_cantUse"));
            break;
        }
        c.startRoutine(spell.spellType == SpellType::charm ? c.CharmSequence() : c.ExecutionSequence());
        return true;
    case SpellType::berserk:
        c.startRoutine(c.BerserkSequence());
        return true;
    case SpellType::leech:
        c.startRoutine(c.LeechSequence());
        return true;
    default:
        // A spell without a use on a foe, such as energize, ends here and goes back like a refused
        // one.
        break;
    }
    play->ReturnDraggedCard();
    return false;
}

void DragAndDrop::DropHandCard(Card& dragged) {
    MoveByFinger& c = *play;
    // With fewer than two hits there is nothing beneath the dragged card to drop it on.
    if (c.raycastResults.size() < 2) {
        play->ReturnDraggedCard();
        return;
    }
    const RaycastHit& below = c.raycastResults[1];
    if (Card* target = CardAt(1)) {
        if (!target->isShow) {
            play->ReturnDraggedCard();
            return;
        }
        const bool foeOnBoard = !target->inHand && isFoe(*target);
        const bool spell = dragged.cardType == CardType::spell;
        // An enemy card dragged from the hand is a charmed one and strikes the foe it is dropped
        // on.
        if (dragged.cardType == CardType::enemy && foeOnBoard && attacks) {
            attacks->startRoutine(attacks->CharmedAttackSequence());
        } else if (spell && dragged.spellType == SpellType::energize && target->inHand) {
            c.startRoutine(c.EnergizeSequence());
        } else if (dragged.cardType == CardType::weapon && foeOnBoard && attacks) {
            attacks->startRoutine(attacks->WeaponAttackSequence());
        } else if (spell && foeOnBoard) {
            if (!StartTargetedSpell(dragged, *target)) return; // refused, or no spell for a foe: it went back
        } else {
            play->ReturnDraggedCard();
            return;
        }
        // Reached only when a routine has been started; the other branches have returned by now.
        c.isStartMove = false; // the card stays where it was dropped until its routine settles it
        return;
    }
    if (below.tag() == kDestroyPlaceTag) {
        DiscardDraggedCard();
        return;
    }
    Card* top = CardAt(0);
    // A quick tap on a hand card also arrives here, as a drop on some object beneath it that is no
    // card. Only cards marked useByClick are then played on the hero.
    if (top && c.isQuickTap && top->useByClick && cardPlay) cardPlay->PlayCardOnHero(c.tempCard);
    play->ReturnDraggedCard(); // a consumed card is removed while it glides back
}

void DragAndDrop::Glide(SceneObject& moving, const SceneObject& target) {
    const Vec3 at = target.position();
    tweenMove(moving, {at.x, at.y, at.z - 0.1f}, 0.1f).setEase(Ease::Linear);
}

void DragAndDrop::DiscardDraggedCard() {
    MoveByFinger& c = *play;
    Card& card = *c.tempCard;
    if (!card.allPoints.empty() && card.allPoints.front()) {
        if (SceneObject* parent = card.allPoints.front()->parent()) parent->setActive(false);
    }
    MainHero* hero = services->hero.get();
    if (hero && hero->HasRelic(RelicType::relic_destroyCardGold)) hero->AddGold(1);
    const int discards = raiseSavedInt(keys::AchiveDestroyCard);
    // Tested for equality so that the report goes out once, at the hundredth discard, and not
    // again at the next ones.
    if (discards == kDiscardsForAchievement)
        services->ReportAchievement(&SteamAchivements::achiveDestroyCards);
    raiseSavedInt(keys::TrovDestroyCard);
    if (c.raycastResults.size() > 1 && c.raycastResults[1].object)
        Glide(card.object(), *c.raycastResults[1].object);
    if (cardPlay) cardPlay->startRoutine(cardPlay->ConsumeCard(c.tempCard));
    // The drag ends here so that Frame does not work against the glide and the consuming routine.
    c.isStartMove = false;
}

// ---- opening a face-down card ----

void DragAndDrop::OpenFaceDownCard(Card& card) {
    MoveByFinger& c = *play;
    MainHero* hero = services->hero.get();
    const Card* opened = c.tempCard.get(); // the relic tests read the hovered card's kind
    if (hero && opened) {
        const bool enemy = opened->cardType == CardType::enemy;
        const bool trap = isTrap(*opened);
        // Opening a card costs one food unless a relic spares it. Each test can only turn hunger
        // off, so one fitting relic is enough. With a maximum life of 10 the low life relic helps
        // at 4 but not at 5.
        bool hunger = true;
        if (hero->curLife < hero->maxLife / 2) hunger = !hero->HasRelic(RelicType::relic_noHungryIfLessHp);
        if (trap) hunger = !hero->HasRelic(RelicType::relic_noFoodIfTrap) && hunger;
        if (enemy) hunger = !hero->HasRelic(RelicType::relic_noFoodIfEnemy) && hunger;
        if (hunger) hero->SpendHungry(1);

        if (enemy && hero->HasRelic(RelicType::relic_lessFearAfterEnemy)) hero->LowerFear(1);
        if (trap && hero->HasRelic(RelicType::relic_lessFearAfterTrap)) hero->LowerFear(1);
        if (hero->isRegeneration) {
            hero->regenerationCount -= 1;
            hero->AddLife(1);
        }
        if (enemy) {
            // The new card is turned up only at the end of this method, so the list is taken
            // before it joins the shown enemies.
            const std::vector<Ref<Card>> shown = c.GetShownEnemies();
            if (!shown.empty() && hero->HasRelic(RelicType::relic_onShownEnemyAttackAnother)) {
                // Both ends are included, so three enemies give 0 to 2. The test for an empty list
                // above keeps the upper end from becoming -1.
                const int pick = Random::shared().rangeInclusive(0, int(shown.size()) - 1);
                if (const Ref<Card>& victim = shown[std::size_t(pick)]) victim->TakeHit(opened->valueAttack);
            }
        }
        if (hero->HasRelic(RelicType::relic_onShownEnemyAttackAll)) {
            // The list is taken anew for every test: an enemy that dies leaves it, and the one after
            // it is passed over in this pass.
            int killed = 0;
            // Five enemies A to E with one life each lose A, C and E in a pass, which makes three
            // kills.
            for (std::size_t i = 0; i < c.GetShownEnemies().size(); ++i) {
                const Ref<Card> victim = c.GetShownEnemies()[i];
                if (!victim) continue;
                // The value is read before the hit, because a victim at 1 is the one this single
                // point kills.
                if (victim->value == 1) killed += 1;
                victim->TakeHit(1);
            }
            if (killed > 2) services->ReportAchievement(&SteamAchivements::achiveTripleKill);
        }
    }
    services->PlaySound(&LevelClips::tapOnCardSnd);
    // Turning the card comes last, after the relic effects that belong to opening it.
    c.OpenCard(&card, true);
}

} // namespace mk
