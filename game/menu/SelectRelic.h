#pragma once
// The relic choice of the main menu: three different relics drawn at random on a carousel, and the
// start of the run with the relic in the middle — the run's keys reset to a new run's, the veil
// drawn over the screen while the start sound plays, then the level.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "game/menu/Carousel.h"
#include <string>
#include <vector>

namespace mk {

class Relic;
class SoundManager;

class SelectRelic : public Component {
  public:
    static constexpr int kOfferedRelics = 3;

    float timeMove = 0.5f; // seconds of one carousel step
    Ref<SceneObject> portraitPrev, portraitPrev2, portraitCur, portraitNext, portraitNext2;
    std::vector<Ref<SceneObject>> allRelics;              // the three relic cards
    int relicIndex = 0;                                   // the middle card
    Ref<Text> discriptionNumber;                          // the middle relic's name and description
    Ref<Relic> relicCanSpawn;                             // the relic tables, by RelicType number
    std::vector<std::string> allRelicNames, allRelicDisc; // keys of the offered relics, card order
    std::vector<Ref<Image>> allRelicImage;                // the picture on each card
    std::vector<int> allRelicsCount;                      // RelicType numbers of the offered relics
    Ref<SoundManager> soundManager;
    Ref<AudioSource> audioSource; // the menu's music, stopped when the run starts
    AudioClip swipe;
    AudioClip startSnd; // its length times the run start
    Ref<Image> loading; // the veil
    MaterialPtr materialLoading;
    MaterialPtr loadingFadeMaterial; // the veil's own copy, so the fade leaves the shared one alone

    void NextHero();
    void PrevHero();
    void StartRun();

  protected:
    void awake() override;

  private:
    void DrawRelicOffer();
    void ShowRelicText();
    Routine StartRunSequence();
    CarouselSlots slots() const;
    bool starting_ = false; // a second press while the veil closes starts nothing more
};

} // namespace mk
