#pragma once
// The main menu's controller: its windows (the menu itself, the hero choice, the relic choice, the
// settings, the upgrades and the credits), the hero carousel with which heroes are browsed and
// unlocked for crystals, and the upgrade carousel with which crystals buy permanent upgrades. Each
// start of the menu caps the frame rate, shows the crystals and clears the last run's relic counters.
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/Carousel.h"
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class SoundManager;

class MainMenu : public Component {
  public:
    Ref<SceneObject> windowHero;
    Ref<SceneObject> windowRelic;
    Ref<SceneObject> windowMenu;
    Ref<SceneObject> windowSettings;
    Ref<SceneObject> windowUpdates;
    Ref<SceneObject> wishlist;
    Ref<SceneObject> windowCredits;
    float timeMove = 0.5f; // seconds of one carousel step
    Ref<SceneObject> btnPlay;
    Ref<SceneObject> btnNoPlay; // shown for a hero that can be neither played nor unlocked yet
    Ref<SceneObject> btnUpdate, btnNoUpdate;
    // The carousel slots: left, beyond the left, middle, right, beyond the right.
    Ref<SceneObject> portraitPrev, portraitPrev2, portraitCur, portraitNext, portraitNext2;
    std::vector<Ref<SceneObject>> allHeroes; // hero cards in HeroType order
    std::vector<Ref<SceneObject>> allUpdates;
    int heroIndex = 0; // the middle hero, equal to its HeroType number
    int upgradeIndex = 0;
    Ref<Text> discriptionNumber; // the middle hero's name and description
    Ref<Text> descriptionUpdate;
    std::vector<std::string> allUpdateNames, allUpdateDesc; // localization keys
    std::vector<Ref<Text>> allUpdateResult;                 // each upgrade's level text
    std::vector<std::string> allHeroesNames, allHeroesDisc; // localization keys, HeroType order
    std::vector<Ref<Image>> heroesPortraits;
    Ref<SoundManager> soundManager;
    AudioClip swipe;
    AudioClip notSnd;
    Ref<SceneObject> changeResolution, changeSpeed;
    Ref<Text> crystalTxt, crystal2Txt;
    Ref<Text> cellCrystalTxt; // the upgrade's price
    int cellUpdate_1 = 10, cellUpdate_2 = 20, cellUpdate_3 = 30;
    int upgradePrice = 0; // price of the shown upgrade's next level
    Color colorYes;       // a price the crystals cover
    Color colorNo;
    int cellUnlockHero = 100;
    Ref<SceneObject> btnUnlcokHero; // a Button and a PointerTrigger
    Ref<Text> unlockHeroTxt;

    void ToHero();
    void NextHero();
    void PrevHero();
    void UnlockHero();
    void NextWindow(); // Play: stores the hero and opens the relic choice
    void BackFromHero();
    void BackFromRelic();
    void OpenSettings();
    void CloseSettings();
    void OpenCredits();
    void CloseCredits();
    void OpenUpdates();
    void CloseUpdates();
    void NextUpdate();
    void PrevUpdate();
    void UpdateCard(); // buys the middle upgrade's next level
    void Exit();

  protected:
    void awake() override;
    void start() override;

  private:
    void RefreshHeroPanel();
    void RefreshUpgradePanel();
    void ShowUpgradePrice(std::string_view key);
    void ShowCrystals();
    CarouselSlots slots() const;
    int unlockedHeroes() const; // "AllHeroes", held to the heroes there are
};

} // namespace mk
