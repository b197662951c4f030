/*
 * Offers a few different random relics in a carousel and starts a run with the one in the middle.
 * The offer is drawn once, on awake, into parallel lists of names, descriptions and relic numbers
 * that relicIndex addresses together. StartRun then writes the new run's keys and hands over to a
 * routine that fades the loading picture, plays the start sound and loads the level scene.
 */
#include "game/menu/SelectRelic.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/level/Relic.h"
#include "game/menu/Carousel.h"
#include "game/menu/RunKeys.h"
#include "game/support/SoundManager.h"
#include <algorithm>
#include <ctime>

namespace mk {
namespace {

constexpr int kLevelScene = 1;

} // namespace

void SelectRelic::awake() {
    if (materialLoading) {
        // The fade changes a material value, so it works on a private copy and leaves the shared
        // material as it was.
        loadingFadeMaterial = std::make_shared<Material>(*materialLoading);
        if (loading) loading->material = loadingFadeMaterial;
    }
    DrawRelicOffer();
    PlaceCarousel(allRelics, slots());
    relicIndex = 0;
    ShowRelicText();
}

CarouselSlots SelectRelic::slots() const {
    return {portraitPrev, portraitPrev2, portraitCur, portraitNext, portraitNext2};
}

void SelectRelic::DrawRelicOffer() {
    const Relic* tables = relicCanSpawn.get();
    const int relicCount = tables ? int(tables->relicImage.size()) : 0;
    // Fewer relics than slots could never give three different ones: offer what there is.
    const int offered = std::min(kOfferedRelics, relicCount);
    if (offered < kOfferedRelics)
        logError("relic choice: the relic tables hold " + std::to_string(relicCount) + " relics; " +
                 std::to_string(kOfferedRelics) + " are needed for the offer");
    for (int slot = 0; slot < offered; ++slot) {
        int n = 0;
        // Rolls again until the number is not yet in the offer. This ends because offered is at
        // most relicCount: even with exactly three relics, the third slot still has one unused
        // number to hit.
        do {
            n = Random::shared().roll(0, relicCount);
        } while (std::find(allRelicsCount.begin(), allRelicsCount.end(), n) != allRelicsCount.end());
        const auto i = std::size_t(n);
        allRelicNames.push_back(i < tables->relicName.size() ? tables->relicName[i] : std::string{});
        allRelicDisc.push_back(i < tables->relicDescription.size() ? tables->relicDescription[i]
                                                                   : std::string{});
        allRelicsCount.push_back(n);
        if (std::size_t(slot) < allRelicImage.size() && allRelicImage[std::size_t(slot)])
            allRelicImage[std::size_t(slot)]->picture = tables->relicImage[i];
    }
}

void SelectRelic::ShowRelicText() {
    if (!discriptionNumber) return;
    const auto i = std::size_t(relicIndex);
    // With fewer relics drawn than there are cards, the middle card may have no entry, and the
    // panel is then emptied.
    if (i >= allRelicNames.size() || i >= allRelicDisc.size()) {
        discriptionNumber->text.clear();
        return;
    }
    discriptionNumber->text = CarouselPanelText(allRelicNames[i], allRelicDisc[i]);
}

void SelectRelic::NextHero() {
    if (StepCarouselNext(allRelics, relicIndex, slots(), timeMove) && soundManager)
        soundManager->InstSound(swipe);
    ShowRelicText();
}

void SelectRelic::PrevHero() {
    if (StepCarouselPrev(allRelics, relicIndex, slots(), timeMove) && soundManager)
        soundManager->InstSound(swipe);
    ShowRelicText();
}

void SelectRelic::StartRun() {
    // The level loads only after the start sound, so a second press in the meantime would
    // otherwise write the keys and start the routine again.
    if (starting_) return;
    const auto i = std::size_t(relicIndex);
    if (i >= allRelicsCount.size()) {
        logError("relic choice: no relic stands in the middle; the run does not start");
        return;
    }
    starting_ = true;
    writeRunStartKeys(allRelicsCount[i], std::time(nullptr));
    if (audioSource) audioSource->stop();
    startRoutine(StartRunSequence());
}

Routine SelectRelic::StartRunSequence() {
    const float length = AudioSource::clipLength(startSnd);
    if (loading) loading->object().setActive(true);
    if (loadingFadeMaterial)
        tweenMaterialFloat(loadingFadeMaterial, "_FadeAmount", 0, length / 2, anchor()).setEase(Ease::Linear);
    if (soundManager) soundManager->PlayMusicClip(startSnd);
    co_await Wait(length);
    Engine::current().loadScene(kLevelScene);
}

} // namespace mk
