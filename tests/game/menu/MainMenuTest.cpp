// The main menu and the hero choice through the pointer: the start of the menu, the carousel's steps
// and ends, unlocking heroes with crystals, Play, the hover look of the buttons and the way out.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "game/menu/SelectObjects.h"
#include "game/support/SaveKeys.h"
#include "tests/game/menu/MenuSceneFixture.h"

namespace mk::test {
namespace {

// Plays the main menu and the hero choice with simulated pointer clicks and compares the scene's
// objects, the store and the played sounds with what should follow. A test writes its save keys
// before loadMenu, because the scene takes its state from them while it starts. The click helpers
// then move between the windows, and the checks read the menu's public objects directly. Clicks do
// not wait for the carousel, so settle comes before positions or scales are compared.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
// The whole panel text expected for a hero past the one for sale. The comparison is exact, so the
// tags, spaces and line break count too.
const std::string kUnknownHero = "<b>???????? </b>\n?????????????? ?????? ?????????";

class MainMenuTest : public MenuSceneTest {
  protected:
    // Needs the menu window open, since it clicks Play there. A failed ASSERT leaves only this
    // helper, not the calling test.
    void openHeroes() {
        clickIn(menu->windowMenu, "Play");
        ASSERT_TRUE(menu->windowHero->activeInHierarchy());
    }
    // The click changes heroIndex at once, while the cards may still be sliding.
    void nextHero() { clickIn(menu->windowHero, "Next"); }
    void prevHero() { clickIn(menu->windowHero, "Prev"); }
    // Steps until the carousel's tweens have come to rest.
    void settle() { host.stepSeconds(engine, menu->timeMove + 0.1); }

    // Builds the expected text from the same localisation keys the menu holds, so the check does
    // not depend on the language. The index is not checked: hero must be 0 to 5.
    std::string heroPanel(int hero) const {
        return "<b>" + localized(menu->allHeroesNames[std::size_t(hero)]) + " </b>\n" +
               localized(menu->allHeroesDisc[std::size_t(hero)]);
    }
    // A null reference counts as not shown, and so does an active object inside a closed window.
    bool shown(const Ref<SceneObject>& object) const { return object && object->activeInHierarchy(); }
};

TEST_F(MainMenuTest, ANewPlayerSeesTheKnightPlayableTheVampireForSaleAndTheRestUnknown) {
    loadMenu();
    EXPECT_TRUE(shown(menu->windowMenu));
    EXPECT_EQ(engine.clock().targetFrameRate(), 60);
    EXPECT_FALSE(menu->changeResolution->activeSelf());
    EXPECT_FALSE(menu->changeSpeed->activeSelf());
    EXPECT_TRUE(menu->wishlist->activeSelf());
    EXPECT_EQ(menu->crystalTxt->text, "0");
    EXPECT_EQ(menu->crystal2Txt->text, "0");

    ASSERT_EQ(menu->heroesPortraits.size(), 6u);
    EXPECT_NE(menu->heroesPortraits[0]->color, kBlack) << "the knight is unlocked from the start";
    for (std::size_t i = 1; i < 6; ++i)
        EXPECT_EQ(menu->heroesPortraits[i]->color, kBlack) << "hero " << i;

    openHeroes();
    // Exactly one of the three buttons shows for each hero: Play for 0, unlock for 1, the blocked
    // one for 2 to 5.
    for (int hero = 0; hero < 6; ++hero) {
        SCOPED_TRACE(hero);
        EXPECT_EQ(menu->heroIndex, hero);
        EXPECT_EQ(shown(menu->btnPlay), hero == 0);
        EXPECT_EQ(shown(menu->btnUnlcokHero), hero == 1);
        EXPECT_EQ(shown(menu->btnNoPlay), hero >= 2);
        EXPECT_EQ(menu->discriptionNumber->text, hero <= 1 ? heroPanel(hero) : kUnknownHero);
        // On the last pass this clicks past hero 5, which leaves the carousel where it is.
        nextHero();
    }
}

TEST_F(MainMenuTest, CarouselStepsSlideTheCardsAndStopAtBothEnds) {
    // AllHeroes holds the index of the last unlocked hero, not a count: 5 opens heroes 0 to 5.
    store().writeInt(keys::AllHeroes, 5);
    loadMenu();
    openHeroes();
    // Drops the sounds of opening the window, so the swipe counts below start from zero.
    host.clearSounds();

    prevHero(); // at the first hero: nothing moves, no sound, the panel still refreshes
    EXPECT_EQ(menu->heroIndex, 0);
    EXPECT_EQ(soundsNamed("swipe"), 0);
    // Emptied by hand, because the text left by the previous click would pass the check even if
    // this click wrote nothing.
    menu->discriptionNumber->text.clear();
    prevHero();
    EXPECT_EQ(menu->discriptionNumber->text, heroPanel(0));

    // The resting places are read from the scene's marker objects, so a changed layout does not
    // break the checks.
    const float cur = menu->portraitCur->localPosition.x, prev = menu->portraitPrev->localPosition.x,
                next = menu->portraitNext->localPosition.x;
    for (int step = 1; step <= 5; ++step) {
        nextHero();
        EXPECT_EQ(menu->heroIndex, step);
        EXPECT_EQ(soundsNamed("swipe"), step);
    }
    settle();
    // At rest: the last hero in the middle, its left neighbour at the side, the rest hidden.
    for (int i = 0; i < 6; ++i) {
        const SceneObject& card = *menu->allHeroes[std::size_t(i)];
        SCOPED_TRACE(i);
        // Hero 5 has no right neighbour, so no card is expected at the right-hand place here.
        if (i == 5) {
            EXPECT_FLOAT_EQ(card.localPosition.x, cur);
            EXPECT_FLOAT_EQ(card.localScale.x, 1);
        } else if (i == 4) {
            EXPECT_FLOAT_EQ(card.localPosition.x, prev);
            EXPECT_FLOAT_EQ(card.localScale.x, 0.6f);
        } else {
            EXPECT_FLOAT_EQ(card.localScale.x, 0);
        }
    }
    nextHero(); // past the last hero: nothing
    EXPECT_EQ(menu->heroIndex, 5);
    EXPECT_EQ(soundsNamed("swipe"), 5);

    // A step midway through another: the tweens start from where the cards are and end at rest.
    prevHero();
    // Stops halfway through the slide from 5 to 4, so the next click meets cards that are still
    // moving.
    host.stepSeconds(engine, menu->timeMove / 2);
    prevHero();
    settle();
    // From 5 the two steps lead through 4 to 3: hero 3 rests in the middle, 4 on the right, 2 on
    // the left, and 5 has shrunk away.
    EXPECT_EQ(menu->heroIndex, 3);
    EXPECT_FLOAT_EQ(menu->allHeroes[3]->localPosition.x, cur);
    EXPECT_FLOAT_EQ(menu->allHeroes[4]->localPosition.x, next);
    EXPECT_FLOAT_EQ(menu->allHeroes[2]->localPosition.x, prev);
    EXPECT_FLOAT_EQ(menu->allHeroes[5]->localScale.x, 0);
}

TEST_F(MainMenuTest, UnlockingAHeroCostsExactlyItsPrice) {
    // The exact price, one crystal short of it, and a surplus that leaves 50.
    const struct {
        int crystals;
        bool affordable;
    } cases[] = {{100, true}, {99, false}, {150, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.crystals);
        // The store outlives the scene, so each round sets both keys again. Without this the
        // purchase of the first round would leave hero 1 already unlocked in the second.
        store().writeInt(keys::AllHeroes, 0);
        store().writeInt(keys::Crystal, c.crystals);
        loadMenu();
        openHeroes();
        nextHero();
        ASSERT_TRUE(shown(menu->btnUnlcokHero));
        // The button and its pointer trigger are separate components, and both have to follow the
        // price.
        EXPECT_EQ(menu->btnUnlcokHero->getComponent<Button>()->interactable, c.affordable);
        EXPECT_EQ(menu->btnUnlcokHero->getComponent<PointerTrigger>()->enabled(), c.affordable);
        EXPECT_EQ(menu->unlockHeroTxt->color, c.affordable ? menu->colorYes : menu->colorNo);
        EXPECT_EQ(menu->unlockHeroTxt->text, "100");

        // Clicked in the 99 crystal round as well, to show that the click has no effect there.
        click(menu->btnUnlcokHero);
        if (!c.affordable) {
            EXPECT_EQ(store().readInt(keys::AllHeroes, 0), 0) << "a switched-off button buys nothing";
            EXPECT_EQ(store().readInt(keys::Crystal, 0), c.crystals);
            EXPECT_EQ(menu->heroesPortraits[1]->color, kBlack);
            continue;
        }
        EXPECT_EQ(store().readInt(keys::AllHeroes, 0), 1);
        EXPECT_EQ(store().readInt(keys::Crystal, 0), c.crystals - 100);
        EXPECT_EQ(menu->crystalTxt->text, std::to_string(c.crystals - 100));
        EXPECT_TRUE(shown(menu->btnPlay));
        EXPECT_FALSE(shown(menu->btnUnlcokHero));
        // The portrait comes out of the dark over one second.
        host.stepSeconds(engine, 0.5);
        // Black to white over one second puts red near 0.5 here. The wide bounds leave room for
        // frame steps.
        const Color halfway = menu->heroesPortraits[1]->color;
        EXPECT_GT(halfway.r, 0.3f);
        EXPECT_LT(halfway.r, 0.7f);
        // 0.5 and 0.55 seconds make 1.05, just past the end of the fade, so the exact comparison
        // with white holds.
        host.stepSeconds(engine, 0.55);
        EXPECT_EQ(menu->heroesPortraits[1]->color, kWhite);

        nextHero(); // the next hero is now the one to unlock, and the rest of the crystals do not cover it
        EXPECT_TRUE(shown(menu->btnUnlcokHero));
        EXPECT_FALSE(menu->btnUnlcokHero->getComponent<Button>()->interactable);
        EXPECT_EQ(menu->unlockHeroTxt->color, menu->colorNo);
    }
}

TEST_F(MainMenuTest, PlayStoresTheMiddleHeroAndOpensTheRelicChoice) {
    store().writeInt(keys::AllHeroes, 3);
    // A different hero from an earlier choice, so a Play that stored nothing would leave 5 and
    // fail.
    store().writeInt(keys::Hero, 5);
    loadMenu();
    openHeroes();
    // Three steps reach hero 3 because the carousel opens on hero 0, not on the stored one.
    for (int i = 0; i < 3; ++i)
        nextHero();
    ASSERT_TRUE(shown(menu->btnPlay));
    click(menu->btnPlay);
    EXPECT_EQ(store().readInt(keys::Hero, -1), 3);
    // Read from the disk, not from the store's memory: Play has to write the file at once.
    EXPECT_EQ(savedIntIn(savedFile(), keys::Hero), 3) << "already in the file";
    EXPECT_TRUE(shown(menu->windowRelic));

    // Back closes one window at a time, from the relics to the heroes and then to the menu.
    clickIn(menu->windowRelic, "Back");
    EXPECT_FALSE(shown(menu->windowRelic));
    EXPECT_TRUE(shown(menu->windowHero));
    clickIn(menu->windowHero, "Back");
    EXPECT_FALSE(shown(menu->windowHero));
    EXPECT_TRUE(shown(menu->windowMenu));
}

TEST_F(MainMenuTest, AStoredUnlockBeyondTheHeroesIsHeldToTheLast) {
    store().writeInt(keys::AllHeroes, 40);
    loadMenu();
    for (const Ref<Image>& portrait : menu->heroesPortraits)
        EXPECT_NE(portrait->color, kBlack);
    openHeroes();
    for (int i = 0; i < 5; ++i)
        nextHero();
    EXPECT_TRUE(shown(menu->btnPlay)) << "every hero can be played";
}

TEST_F(MainMenuTest, ButtonsLightUnderThePointerAndComeBackPlain) {
    loadMenu();
    SceneObject& play = control(menu->windowMenu, "Play");
    const SelectObjects& look = *play.getComponent<SelectObjects>();
    EXPECT_EQ(look.buttonText->color, look.buttonColorUnselect);
    EXPECT_EQ(look.buttonSprite->picture, look.buttonSpriteUnselect);

    host.movePointer(onScreen(play));
    // The look changes when a frame runs, not when the pointer is moved.
    host.step(engine);
    EXPECT_EQ(look.buttonText->color, look.buttonColorSelect);
    EXPECT_EQ(look.buttonSprite->picture, look.buttonSpriteSelect);
    host.movePointer({5, 5});
    host.step(engine);
    EXPECT_EQ(look.buttonText->color, look.buttonColorUnselect);

    // In and out within one frame ends plain.
    host.movePointer(onScreen(play));
    // Both moves come before a single step, so the button must not stay lit from the first one.
    host.movePointer({5, 5});
    host.step(engine);
    EXPECT_EQ(look.buttonSprite->picture, look.buttonSpriteUnselect);

    // Hovered when its window closes, a button is plain when the window opens again.
    openHeroes();
    SceneObject& back = control(menu->windowHero, "Back");
    const SelectObjects& backLook = *back.getComponent<SelectObjects>();
    // The click leaves the pointer over Back just as its window closes, so the lit look has to go
    // without an ordinary move off a visible button.
    click(back);
    EXPECT_FALSE(shown(menu->windowHero));
    openHeroes();
    EXPECT_EQ(backLook.buttonText->color, backLook.buttonColorUnselect);
    EXPECT_EQ(backLook.buttonSprite->picture, backLook.buttonSpriteUnselect);

    // A switched-off unlock button keeps its look under the pointer.
    nextHero();
    // No crystals are stored in this test, so the unlock button of hero 1 is switched off.
    const SelectObjects& unlockLook = *menu->btnUnlcokHero->getComponent<SelectObjects>();
    host.movePointer(onScreen(*menu->btnUnlcokHero));
    host.step(engine);
    EXPECT_EQ(unlockLook.buttonText->color, unlockLook.buttonColorUnselect);
}

TEST_F(MainMenuTest, CreditsNameTheSourcesAndExitQuits) {
    loadMenu();
    clickIn(menu->windowMenu, "Credits");
    ASSERT_TRUE(shown(menu->windowCredits));
    std::vector<Text*> texts;
    menu->windowCredits->getComponentsInChildren<Text>(texts);
    // The texts are joined so that a source may stand in any of them. The line break keeps two
    // neighbouring texts from forming a match together.
    std::string all;
    for (const Text* t : texts)
        all += t->text + "\n";
    for (const char* source :
         {"game-icons.net", "CC BY 3.0", "Flag Icons", "MIT", "Noto Sans", "Open Font License"})
        EXPECT_NE(all.find(source), std::string::npos) << source;
    EXPECT_NE(all.find(localized("Localization.credits_soundsSource")), std::string::npos);
    clickIn(menu->windowCredits, "Close");
    EXPECT_FALSE(shown(menu->windowCredits));

    // Checked before the click as well, so the request can only come from Exit.
    EXPECT_FALSE(host.quitRequested());
    clickIn(menu->windowMenu, "Exit");
    EXPECT_TRUE(host.quitRequested());
}

} // namespace
} // namespace mk::test
