/*
 * Runs the menu screen: opens and closes its windows, and lets the player browse heroes and
 * upgrades and pay for them with crystals. Unlocked heroes, crystals and upgrade levels live in
 * the save store and are read anew at each panel refresh; the object itself keeps the two carousel
 * indices and the shown upgrade's price. Browsing and buying both end in a refresh, which redraws
 * texts and buttons from the stored state, so writes to the store have to come before it.
 */
#include "game/menu/MainMenu.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "game/level/content/LevelContentRules.h"
#include "game/menu/RunKeys.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SoundManager.h"
#include <string>

namespace mk {
namespace {

constexpr int kTopUpgradeLevel = 3;

void show(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

// Gives null outside the list, since the names, descriptions and portraits are separate lists that
// may be shorter than the cards; callers then use an empty key or skip the portrait.
template <class T> const T* entry(const std::vector<T>& list, int i) {
    return i >= 0 && i < int(list.size()) ? &list[std::size_t(i)] : nullptr;
}

int crystals() {
    return readSavedInt(keys::Crystal);
}

} // namespace

// ---- start ----

void MainMenu::awake() {
    show(wishlist, true);
}

void MainMenu::start() {
    show(windowMenu, true);
    Engine::current().clock().setTargetFrameRate(60);
    show(changeResolution, false);
    show(changeSpeed, false);

    const int unlocked = unlockedHeroes();
    PlaceCarousel(allHeroes, slots());
    // The saved number is itself a playable hero: with 2 saved, portraits 0 to 2 keep their
    // colours and those from 3 on turn black.
    for (std::size_t i = 0; i < heroesPortraits.size(); ++i)
        if (int(i) > unlocked && heroesPortraits[i]) heroesPortraits[i]->color = Color{0, 0, 0, 1};
    PlaceCarousel(allUpdates, slots());

    heroIndex = 0;
    RefreshHeroPanel(); // both panels end by showing the crystal count
    RefreshUpgradePanel();
    clearRelicCounters();
}

CarouselSlots MainMenu::slots() const {
    return {portraitPrev, portraitPrev2, portraitCur, portraitNext, portraitNext2};
}

int MainMenu::unlockedHeroes() const {
    // This is the highest unlocked index, not a count, so 0 means hero 0 alone. The max keeps the
    // upper bound at 0 when there are no hero cards.
    return readSavedInt(keys::AllHeroes, 0, std::max(0, int(allHeroes.size()) - 1));
}

void MainMenu::ShowCrystals() {
    const std::string count = std::to_string(crystals());
    if (crystalTxt) crystalTxt->text = count;
    if (crystal2Txt) crystal2Txt->text = count;
}

// ---- the hero choice ----

void MainMenu::ToHero() {
    // Crystals may have gone on upgrades since the panel was last drawn, which can change whether
    // the unlock button is usable.
    RefreshHeroPanel();
    show(windowHero, true);
}

void MainMenu::NextHero() {
    // The step stands first in the condition so that the cards move even without a sound manager;
    // the swipe is heard only if they did move.
    if (StepCarouselNext(allHeroes, heroIndex, slots(), timeMove) && soundManager)
        soundManager->InstSound(swipe);
    RefreshHeroPanel();
}

void MainMenu::PrevHero() {
    if (StepCarouselPrev(allHeroes, heroIndex, slots(), timeMove) && soundManager)
        soundManager->InstSound(swipe);
    RefreshHeroPanel();
}

void MainMenu::RefreshHeroPanel() {
    const int h = heroIndex, u = unlockedHeroes();
    bool showHero = true;
    // Heroes unlock strictly in order, giving three cases: with u = 2, heroes 0 to 2 can be
    // played, hero 3 can be bought, and from hero 4 on neither is offered.
    if (h <= u) {
        show(btnUnlcokHero, false);
        show(btnNoPlay, false);
        show(btnPlay, true);
    } else if (h == u + 1) {
        show(btnUnlcokHero, true);
        show(btnNoPlay, false);
        show(btnPlay, false);
        const bool affordable = crystals() >= cellUnlockHero;
        if (btnUnlcokHero) {
            // Short of crystals the button takes neither clicks nor the pointer's hover.
            if (auto* button = btnUnlcokHero->getComponent<Button>()) button->interactable = affordable;
            if (auto* trigger = btnUnlcokHero->getComponent<PointerTrigger>())
                trigger->setEnabled(affordable);
        }
        if (unlockHeroTxt) unlockHeroTxt->color = affordable ? colorYes : colorNo;
    } else {
        show(btnUnlcokHero, false);
        show(btnPlay, false);
        show(btnNoPlay, true);
        if (discriptionNumber) discriptionNumber->text = "<b>???????? </b>\n?????????????? ?????? ?????????";
        showHero = false;
    }
    if (showHero && discriptionNumber) {
        const std::string* name = entry(allHeroesNames, h);
        const std::string* description = entry(allHeroesDisc, h);
        discriptionNumber->text = CarouselPanelText(name ? *name : "", description ? *description : "");
    }
    ShowCrystals();
}

void MainMenu::UnlockHero() {
    SaveStore& store = SaveStore::shared();
    // Unlocks the hero after the highest unlocked one without looking at heroIndex; the two agree
    // because the button is shown only for hero u + 1. The price is not compared here either: that
    // rests on RefreshHeroPanel having set the button's state.
    const int unlocked = unlockedHeroes() + 1;
    store.writeInt(keys::AllHeroes, unlocked);
    store.writeInt(keys::Crystal, crystals() - cellUnlockHero);
    if (const Ref<Image>* portrait = entry(heroesPortraits, unlocked); portrait && *portrait)
        tweenColor(**portrait, Color{1, 1, 1, 1}, 1.0f).setEase(Ease::Linear);
    RefreshHeroPanel();
}

void MainMenu::NextWindow() {
    SaveStore::shared().writeInt(keys::Hero, heroIndex);
    show(windowRelic, true);
}

void MainMenu::BackFromHero() {
    show(windowHero, false);
}

void MainMenu::BackFromRelic() {
    show(windowRelic, false);
}

// ---- settings and credits ----

void MainMenu::OpenSettings() {
    show(windowSettings, true);
}

void MainMenu::CloseSettings() {
    // Shown again, the menu's texts look their keys up in the language that may just have changed.
    show(windowMenu, false);
    show(windowMenu, true);
    show(windowSettings, false);
}

void MainMenu::OpenCredits() {
    show(windowCredits, true);
}

void MainMenu::CloseCredits() {
    show(windowCredits, false);
}

// ---- the upgrades ----

void MainMenu::OpenUpdates() {
    show(windowUpdates, true);
    // The price colour depends on the crystals, which a hero unlock may have lowered since the
    // last refresh.
    RefreshUpgradePanel();
}

void MainMenu::CloseUpdates() {
    show(windowUpdates, false);
}

void MainMenu::NextUpdate() {
    if (StepCarouselNext(allUpdates, upgradeIndex, slots(), timeMove) && soundManager)
        soundManager->InstSound(swipe);
    RefreshUpgradePanel();
}

void MainMenu::PrevUpdate() {
    if (StepCarouselPrev(allUpdates, upgradeIndex, slots(), timeMove) && soundManager)
        soundManager->InstSound(swipe);
    RefreshUpgradePanel();
}

void MainMenu::RefreshUpgradePanel() {
    const int k = upgradeIndex;
    if (descriptionUpdate) {
        const std::string* name = entry(allUpdateNames, k);
        const std::string* description = entry(allUpdateDesc, k);
        descriptionUpdate->text = CarouselPanelText(name ? *name : "", description ? *description : "");
    }
    // The carousel position doubles as the index into kUpgradeKeys, so cards, names, descriptions
    // and level texts must all stand in that order.
    if (k >= 0 && k < int(kUpgradeKeys.size())) ShowUpgradePrice(kUpgradeKeys[std::size_t(k)]);
    for (std::size_t j = 0; j < kUpgradeKeys.size() && j < allUpdateResult.size(); ++j) {
        const int level = readSavedInt(kUpgradeKeys[j]);
        if (allUpdateResult[j]) allUpdateResult[j]->text = level != 0 ? "+" + std::to_string(level) : " ";
    }
    ShowCrystals();
}

void MainMenu::ShowUpgradePrice(std::string_view key) {
    const int level = readSavedInt(key);
    if (level < kTopUpgradeLevel) {
        // The level counts what is already bought, so it indexes the price of the next one: level
        // 0 costs cellUpdate_1, level 2 costs cellUpdate_3, and level 3 has no price left and
        // takes the other branch.
        const int prices[] = {cellUpdate_1, cellUpdate_2, cellUpdate_3};
        const int price = prices[level];
        if (cellCrystalTxt) cellCrystalTxt->text = "x " + std::to_string(price);
        // UpdateCard charges this remembered price, so it has to be set again whenever the middle
        // upgrade or its level changes.
        upgradePrice = price;
        show(btnUpdate, true);
        show(btnNoUpdate, false);
    } else {
        show(btnUpdate, false);
        show(btnNoUpdate, true);
    }
    if (cellCrystalTxt) cellCrystalTxt->color = crystals() < upgradePrice ? colorNo : colorYes;
}

void MainMenu::UpdateCard() {
    SaveStore& store = SaveStore::shared();
    // Having exactly the price is enough, as in the price colour. With 25 crystals and an upgrade
    // at level 1 costing 20, 5 crystals and level 2 are stored, and the refresh then shows 30 in
    // colorNo.
    if (crystals() < upgradePrice) {
        if (soundManager) soundManager->InstSound(notSnd);
    } else if (upgradeIndex >= 0 && upgradeIndex < int(kUpgradeKeys.size())) {
        const std::string_view key = kUpgradeKeys[std::size_t(upgradeIndex)];
        store.writeInt(keys::Crystal, crystals() - upgradePrice);
        store.writeInt(key, readSavedInt(key) + 1);
    }
    RefreshUpgradePanel();
}

void MainMenu::Exit() {
    Engine::current().platform().quit();
}

} // namespace mk
