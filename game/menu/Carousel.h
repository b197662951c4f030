#pragma once
// The step shared by the hero, upgrade and relic carousels. At rest the middle card stands in the
// middle slot at full size, its neighbours in the side slots at 0.6, every other card in a hidden slot
// at size 0; a step slides the cards one place along, linearly over `timeMove`, without waiting.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include <string>
#include <vector>

namespace mk {

// Where a carousel's cards stand: left, beyond the left, middle, right, beyond the right.
struct CarouselSlots {
    Ref<SceneObject> prev, prev2, cur, next, next2;
};

using CarouselCards = std::vector<Ref<SceneObject>>;

inline constexpr float kCarouselSideScale = 0.6f;

// Every card to the hidden right slot at size 0, then card 0 to the middle at 1 and card 1 to the
// right at 0.6, at once.
void PlaceCarousel(const CarouselCards& cards, const CarouselSlots& slots);

// One step to the right (the next card comes to the middle) while `index` is short of the last card;
// answers whether the cards moved (the caller plays the swipe).
bool StepCarouselNext(const CarouselCards& cards, int& index, const CarouselSlots& slots, float timeMove);

// One step to the left while `index` is above 0.
bool StepCarouselPrev(const CarouselCards& cards, int& index, const CarouselSlots& slots, float timeMove);

// The text of the panel under a carousel: the name in bold on the first line, the description below,
// both in the current language (a key without a text shows as itself).
std::string CarouselPanelText(const std::string& nameKey, const std::string& descriptionKey);

} // namespace mk
