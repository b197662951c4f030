// The flights of used cards to the hero's icons and the values they bring.
#include "game/level/HeroFlights.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include <cmath>
#include <memory>

namespace mk {
namespace {

constexpr float kFlightTime = 0.5f;
constexpr float kFlightScale = 0.25f;

// A copy of the card's main picture, put just beneath the canvas's topmost child.
SceneObject* copyPicture(const Card& card, SceneObject& canvas) {
    const Image* picture = card.mainImage.get();
    if (!picture) return nullptr;
    auto copy = std::make_unique<SceneObject>("Flight");
    Image& image = copy->addComponent<Image>();
    image.picture = picture->picture;
    image.color = picture->color;
    image.size = picture->size;
    image.preserveAspect = picture->preserveAspect;
    image.cornerRadius = picture->cornerRadius;
    // The copy must not catch taps meant for what lies under its path.
    image.raycastTarget = false;
    const Vec3 at = picture->object().position();
    const Vec3 scale = picture->object().localScale;
    SceneObject* made = Engine::current().spawn(std::move(copy), &canvas);
    // The copy is already counted as a child: among 6 children it goes to index 4, leaving one
    // above it. If it is the only child, -1 is raised to 0.
    made->setSiblingIndex(std::max(0, int(canvas.childCount()) - 2));
    made->setPosition(at);
    made->localScale = scale;
    return made;
}

// Half of a value, or one and a half, to the nearest whole number with halves away from zero.
int scaled(int value, double factor) {
    // A value of 5 becomes 3 at one half and 8 at one and a half.
    return int(std::lround(double(value) * factor));
}

} // namespace

bool HeroFlights::Triple() const {
    return play && play->IsTripleResult();
}

// The routine ends once the tweens have started; the card's value is applied when the picture
// lands, half a second later. The early returns all come before the flight is counted.
Routine HeroFlights::FlyToHeroSequence(Ref<Card> card, Ref<SceneObject> icon) {
    co_await NextFrame();
    if (services) services->PlaySound(&LevelClips::tapOnCardSnd);
    DungeonBehaviour* dungeon = services ? services->dungeon.get() : nullptr;
    if (!card || !dungeon || !dungeon->canvas) co_return;
    SceneObject* copy = copyPicture(*card, *dungeon->canvas);
    if (!copy) co_return;

    // References rather than raw pointers go into the landing callback, because the copy, the card
    // or this object may be gone by then.
    const Ref<SceneObject> flight = copy->ref();
    // Without an icon the copy shrinks on the spot and the value still arrives.
    const Vec3 target = icon ? icon->position() : copy->position();
    tweenScale(*copy, kFlightScale, kFlightTime);
    ++flying;
    const Ref<HeroFlights> self(this);
    tweenMove(*copy, target, kFlightTime).setEase(Ease::Linear).onComplete([self, card, flight] {
        if (!self) return;
        // Lowered before the value is applied, so whatever that calls no longer counts this
        // flight.
        self->flying -= 1;
        // The card is still fading out when its picture arrives; without it nothing is applied.
        if (card)
            self->ApplyCardValue(card->cardType, card->value, flight);
        else if (flight)
            Engine::current().destroy(flight.get());
    });
}

// Tripling is asked for at landing, not at take-off. The copy is destroyed at the end even without
// a hero or for a kind that brings nothing.
void HeroFlights::ApplyCardValue(CardType type, int v, Ref<SceneObject> copy) {
    MainHero* hero = services ? services->hero.get() : nullptr;
    if (hero) {
        auto tripled = [this](int n) { return Triple() ? 3 * n : n; };
        switch (type) {
        case CardType::food:
            services->PlaySound(&LevelClips::useCardFoodSnd);
            hero->AddHungry(tripled(v));
            break;
        case CardType::gold:
            services->PlaySound(&LevelClips::useCardGoldSnd);
            hero->AddGold(tripled(v));
            break;
        case CardType::maxLife:
            services->PlaySound(&LevelClips::maxLifeSnd);
            // Maximum life is added as it is, even with a triple result.
            hero->AddMaxLife(v);
            break;
        case CardType::life:
            services->PlaySound(&LevelClips::healthSnd);
            hero->AddLife(tripled(v));
            break;
        case CardType::mana:
            services->PlaySound(&LevelClips::manaSnd);
            hero->AddMana(tripled(v));
            break;
        case CardType::armor:
            SaveStore::shared().writeInt(keys::AchiveWithoutArmor, 1);
            services->PlaySound(&LevelClips::useCardArmorSnd);
            if (hero->heroType == HeroType::vampire) {
                hero->SetArmor(tripled(v)); // the vampire's armor is replaced, not added
            } else if (hero->heroType == HeroType::knight && hero->curArmor > 0) {
                // Armor of 5 adds 3 for a knight who already wears some, or 8 when tripled: the
                // factor 1.5 is three halves rounded once, where tripling the rounded 3 would give
                // 9. A knight without armor gets 5 or 15.
                hero->AddArmor(scaled(v, Triple() ? 1.5 : 0.5));
            } else if (hero->heroType == HeroType::knight) {
                hero->AddArmor(tripled(v));
            } else {
                hero->AddArmor(v);
            }
            break;
        default:
            break; // a relic card's picture only lands
        }
    }
    if (copy) Engine::current().destroy(copy.get());
}

Routine HeroFlights::RelicTakenSequence(Ref<Card> card) {
    co_await NextFrame();
    if (card) card->Discard();
    // With a timeMove of 0.2 this waits 0.7 seconds. The hero is looked up only afterwards, since
    // the services may have gone in the meantime.
    co_await Wait(3.5f * (services ? services->timeMove : 0.2f));
    if (MainHero* hero = services ? services->hero.get() : nullptr) hero->LoadRelics();
}

} // namespace mk
