/*
 * Moves a row of cards among five slots so that one stands in the middle. PlaceCarousel sets the
 * starting arrangement at once; each step then starts tweens on up to four cards and changes the
 * caller's index straight away, before the slide has ended. No card records its slot, so index and
 * positions agree only while both change through these functions, starting from index 0.
 */
#include "game/menu/Carousel.h"
#include "engine/text/LocalizationTable.h"
#include "engine/tween/Tweens.h"

namespace mk {
namespace {

std::string localized(const std::string& key) {
    auto text = localization().lookup(key);
    return text ? *text : key;
}

// An index past either end gives null, which moveCard and placeAt skip, so the steps need no
// special case for the first and last cards.
SceneObject* cardAt(const CarouselCards& cards, int i) {
    if (i < 0 || i >= int(cards.size())) return nullptr;
    return cards[std::size_t(i)].get();
}

// Slides a card's x to the slot's and scales it, both linear over `time`.
void moveCard(SceneObject* card, const Ref<SceneObject>& slot, float scale, float time) {
    if (!card || !slot) return;
    tweenLocalMoveX(*card, slot->localPosition.x, time).setEase(Ease::Linear);
    tweenScale(*card, scale, time).setEase(Ease::Linear);
}

void placeAt(SceneObject* card, const Ref<SceneObject>& slot, float scale) {
    if (!card) return;
    if (slot) card->localPosition = slot->localPosition;
    card->localScale = {scale, scale, scale};
}

} // namespace

void PlaceCarousel(const CarouselCards& cards, const CarouselSlots& slots) {
    for (const Ref<SceneObject>& card : cards)
        placeAt(card.get(), slots.next2, 0);
    placeAt(cardAt(cards, 0), slots.cur, 1);
    placeAt(cardAt(cards, 1), slots.next, kCarouselSideScale);
}

bool StepCarouselNext(const CarouselCards& cards, int& index, const CarouselSlots& slots, float timeMove) {
    if (index >= int(cards.size()) - 1) return false;
    // With index 1 of five cards, card 1 goes left, card 0 out of sight, card 2 to the middle and
    // card 3 to the right, while card 4 stays hidden.
    moveCard(cardAt(cards, index), slots.prev, kCarouselSideScale, timeMove);
    moveCard(cardAt(cards, index - 1), slots.prev2, 0, timeMove);
    moveCard(cardAt(cards, index + 1), slots.cur, 1, timeMove);
    moveCard(cardAt(cards, index + 2), slots.next, kCarouselSideScale, timeMove);
    ++index;
    return true;
}

bool StepCarouselPrev(const CarouselCards& cards, int& index, const CarouselSlots& slots, float timeMove) {
    if (index <= 0) return false;
    moveCard(cardAt(cards, index), slots.next, kCarouselSideScale, timeMove);
    moveCard(cardAt(cards, index + 1), slots.next2, 0, timeMove);
    moveCard(cardAt(cards, index - 1), slots.cur, 1, timeMove);
    moveCard(cardAt(cards, index - 2), slots.prev, kCarouselSideScale, timeMove);
    --index;
    return true;
}

std::string CarouselPanelText(const std::string& nameKey, const std::string& descriptionKey) {
    return "<b>" + localized(nameKey) + " </b>\n" + localized(descriptionKey);
}

} // namespace mk
