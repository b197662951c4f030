// Scene 1 as the game builds it: the real content on the headless host with a seeded generator, a
// run written into the save, the scene built through the engine and stepped until its floor is dealt.
#include "game/scenes/LevelScene.h"
#include "../level/LevelFixture.h"
#include "backends/headless/HeadlessHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureCatalog.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RunStart.h"
#include "game/scenes/SupportObjects.h"
#include "game/support/MusicOnLevel.h"
#include "game/support/ObjectPool.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveKeys.h"
#include "game/support/SaveStoreSetup.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace mk::test {
namespace {

// Writes a run into the save, loads the level scene through the engine and compares the board,
// hand, hero, pointer hits and support objects with the content tables and the store. The order
// matters: the run is stored first, the scene is loaded next, and frames are stepped until the
// services allow a move, because the cards are dealt over time. Tests that look at the finished
// board go through loadAndDeal, while those about set-up, scene entry or texts load the scene and
// step it themselves. The save store, the program settings and the random generator are shared
// objects, so what a test writes there is what the scene reads.
constexpr std::uint32_t kSeed = 1207;
// The new-run test compares the hero's maxima directly with the hero tables, so a relic that
// raised one of them would break those checks.
constexpr int kRelicWithoutMaxima = 5; // relic_afterKillHP: it leaves the hero's maxima alone

class LevelSceneTest : public LevelFixture {
  protected:
    // GoogleTest builds a new fixture for each test, so each starts from the same seed whichever
    // tests ran before it.
    LevelSceneTest() { Random::shared().seed(kSeed); }

    const LevelContent& content() { return sharedLevelContent(engine); }

    void newKnightRun() { writeNewRun(int(HeroType::knight), kRelicWithoutMaxima, kRunStarted); }

    // A run in the middle: floor `level`, stats and statuses as the last floor left them, a stored hand.
    void laterFloor(int level, const std::vector<StoredCard>& hand) {
        // The new run is written first as a base, and the writes below replace its values where
        // the keys are the same. The other way round, the new run could overwrite the later floor.
        newKnightRun();
        store().writeInt(keys::Level, level);
        // The same marker that the first floor leaves behind after its deal. With it set, the hero
        // comes from the stored stats and not from the hero tables.
        store().writeInt(keys::FirstTime, 1);
        const std::pair<std::string_view, int> stats[] = {
            {keys::CurLife, 7},   {keys::MaxLife, 18},   {keys::CurMana, 3}, {keys::MaxMana, 8},
            {keys::CurHungry, 9}, {keys::MaxHungry, 14}, {keys::CurFear, 2}, {keys::MaxFear, 8},
            {keys::CurArmor, 4},  {keys::IsWeakness, 1}, {keys::Gold, 11}};
        for (const auto& [key, value] : stats)
            store().writeInt(key, value);
        storeHand(hand);
    }

    // Steps until the deal gives play back; the frames it took, or -1.
    int stepUntilDealt(int maxFrames = 900) {
        // Counts from 1 and steps before it looks, so a result is the number of frames stepped,
        // and 0 can't come back. The limit of 900 is 15 seconds at 60 frames a second.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            host.step(engine);
            if (services->isCanMove()) return frame;
        }
        return -1;
    }

    void loadAndDeal() {
        loadLevel();
        ASSERT_GT(stepUntilDealt(), 0) << "the deal never gave play back";
    }
};

TEST_F(LevelSceneTest, NewKnightRunDealsTheFirstFloorAndTheStartingHand) {
    newKnightRun();
    loadAndDeal();
    const FloorTables& floors = content().floors;
    const HeroTables& heroes = content().heroes;

    // The board: the first band's count in three columns, with the key, the exit and the floor's foes.
    ASSERT_EQ(int(dungeon->allDeckCards.size()), floors.countCardOnLevel[0]);
    // The dungeon's own list and the cards found in the grid are counted separately, so a card
    // present in one and not in the other shows up.
    EXPECT_EQ(int(gridCards().size()), floors.countCardOnLevel[0]);
    EXPECT_EQ(dungeon->grid->columns, 3);
    std::set<int> columns;
    for (Card* card : gridCards())
        columns.insert(int(std::lround(card->object().localPosition.x)));
    // Positions are rounded to whole units before they enter the set, so tiny float differences
    // within a column don't count as further columns.
    EXPECT_EQ(columns.size(), 3u) << "the cells stand in three columns";
    EXPECT_EQ(countOnBoard(CardType::key), 1);
    EXPECT_EQ(countOnBoard(CardType::exit), 1);
    // The table's number of foes covers both kinds of trap as well as the enemies, so the three
    // counts are added before comparing.
    EXPECT_EQ(countOnBoard(CardType::enemy) + countOnBoard(CardType::trapDamage) +
                  countOnBoard(CardType::trapAlarm),
              floors.countEnemiesOnLevel[0]);
    for (const Ref<Card>& card : dungeon->allDeckCards) {
        EXPECT_FALSE(card->isShow) << toName(card->cardType) << " lies face-down";
        EXPECT_TRUE(card->backCard->activeInHierarchy());
    }

    // The knight's hand, with the numbers it is given.
    const std::vector<CardType> hand{CardType::weapon, CardType::food, CardType::weapon, CardType::armor,
                                     CardType::armor};
    // An ASSERT, because the loop below indexes allHandCards by the length of the expected hand.
    ASSERT_EQ(handTypes(), hand);
    const auto& weapons = content().cards.card_weapon.cardValue;
    const auto& armors = content().cards.card_armor.cardValue;
    // For weapons and armor, rndCount is the index into the content's value table: the second
    // weapon has 1 and so the value weapons[1]. Food carries its value of 5 directly and leaves
    // rndCount at 0.
    const struct {
        int rndCount, value, points;
    } expected[] = {{0, weapons[0], 3}, {0, 5, 0}, {1, weapons[1], 2}, {0, armors[0], 0}, {2, armors[2], 0}};
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& card = *dungeon->allHandCards[i];
        EXPECT_TRUE(card.inHand && card.isShow);
        EXPECT_FALSE(card.backCard->activeInHierarchy());
        EXPECT_EQ(card.rndCount, expected[i].rndCount) << i;
        EXPECT_EQ(card.value, expected[i].value) << i;
        EXPECT_EQ(int(card.allPoints.size()), expected[i].points) << i;
        EXPECT_EQ(card.valueTxt->text, std::to_string(expected[i].value)) << i;
    }

    // A new hero from the knight's entries, and the stats, the first-floor marker and the hand saved.
    const int knight = int(HeroType::knight);
    EXPECT_EQ(hero->maxLife, heroes.heroLife[knight]);
    EXPECT_EQ(hero->curLife, heroes.heroLife[knight]);
    EXPECT_EQ(hero->maxHungry, heroes.heroHungry[knight]);
    EXPECT_EQ(hero->curHungry, heroes.heroHungry[knight]);
    EXPECT_EQ(hero->maxMana, heroes.heroMana[knight]);
    EXPECT_EQ(hero->curMana, 0);
    EXPECT_EQ(hero->maxFear, heroes.heroFear[knight]);
    EXPECT_EQ(hero->curFear, 0);
    EXPECT_EQ(hero->curArmor, 0);
    // Reads the store as well as the hero, because the next floor takes its stats from there. The
    // fallback of -1 keeps an unwritten CurMana from passing as the expected 0.
    EXPECT_EQ(store().readInt(keys::CurLife, -1), heroes.heroLife[knight]);
    EXPECT_EQ(store().readInt(keys::MaxHungry, -1), heroes.heroHungry[knight]);
    EXPECT_EQ(store().readInt(keys::CurMana, -1), 0);
    EXPECT_EQ(store().readInt(keys::FirstTime, -1), 1);
    ASSERT_EQ(store().readInt(keys::CountHandCards, -1), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(store().readInt(keys::handCardType(k), -1), int(hand[std::size_t(k)])) << k;
}

TEST_F(LevelSceneTest, LaterFloorRestoresTheStoredHandAndTheStats) {
    // The meaning of the two numbers depends on the card type. For the weapon, 2 is the index into
    // the value table and 4 the number of points. For the spell, 5 selects energize. For the
    // enemy, 6 is its value and 2 its attack. For the life card, 3 is the value.
    laterFloor(3, {{CardType::weapon, 2, 4, "battleAxe"},
                   {CardType::spell, 5, 1, ""},
                   {CardType::enemy, 6, 2, "troll"},
                   {CardType::life, 3, -1, ""}});
    loadAndDeal();

    // Floor index 3 belongs to the second band of the deal, hence four columns and the card count
    // at index 1.
    EXPECT_EQ(dungeon->grid->columns, 4);
    EXPECT_EQ(int(dungeon->allDeckCards.size()), content().floors.countCardOnLevel[1]);

    ASSERT_EQ(handTypes(),
              (std::vector<CardType>{CardType::weapon, CardType::spell, CardType::enemy, CardType::life}));
    const Card& weapon = *dungeon->allHandCards[0];
    EXPECT_EQ(weapon.rndCount, 2);
    EXPECT_EQ(int(weapon.allPoints.size()), 4);
    EXPECT_EQ(weapon.value, content().cards.card_weapon.cardValue[2]);
    EXPECT_EQ(weapon.mainImage->picture, "Weapon/battleAxe");
    const Card& spell = *dungeon->allHandCards[1];
    EXPECT_EQ(spell.spellType, SpellType::energize);
    EXPECT_FALSE(spell.useByClick) << "energize is dragged onto its target";
    const Card& enemy = *dungeon->allHandCards[2];
    EXPECT_EQ(enemy.value, 6);
    EXPECT_EQ(enemy.valueAttack, 2);
    EXPECT_EQ(enemy.mainImage->picture, "Enemies/troll");
    EXPECT_EQ(enemy.valueAttackTxt->text, "2");
    EXPECT_EQ(dungeon->allHandCards[3]->value, 3);

    EXPECT_EQ(hero->curLife, 7);
    EXPECT_EQ(hero->maxLife, 18);
    EXPECT_EQ(hero->curMana, 3);
    EXPECT_EQ(hero->curHungry, 9);
    EXPECT_EQ(hero->curFear, 2);
    EXPECT_EQ(hero->curArmor, 4);
    EXPECT_TRUE(hero->isWeakness);
    EXPECT_TRUE(hero->statusWeakness->activeInHierarchy());
    EXPECT_TRUE(hero->armorImg->activeInHierarchy());
    EXPECT_EQ(hero->armorHeroTxt->text, "4");
    EXPECT_EQ(hero->lifeHeroTxt->text, "7 / 18");
    // The letter before the number is U+0445, a Cyrillic letter that looks like a Latin x. Typing
    // a plain x here would make the comparison fail.
    EXPECT_EQ(hero->goldTxt->text, "\u0445 11");
    // The stored level counts from 0 and the screen from 1, so a stored 3 reads as 4/30.
    EXPECT_EQ(hero->currentLevel->text, localized("Localization.level") + " 4/30");
    EXPECT_TRUE(hero->bloodLittle->activeInHierarchy()) << "7 of 18 life is below two thirds";
    // The hand went back into the store as it stands, for the floor after this one.
    EXPECT_EQ(store().readInt(keys::CountHandCards, -1), 4);
    // The slots keep the order of the hand: slot 0 is the axe, and slot 2 is the troll with its
    // attack of 2.
    EXPECT_EQ(store().readString(keys::handCardSprite(0), ""), "battleAxe");
    EXPECT_EQ(store().readInt(keys::handCardValueLeft(2), -1), 2);
}

TEST_F(LevelSceneTest, BossFloorHoldsTheBossInTheEighthCellAndNoKeyExitEmptyOrGold) {
    // 29 is the last floor, counted from 0, and shows as 30/30 further down.
    laterFloor(29, {{CardType::weapon, 6, 5, "runeSword"}});
    loadAndDeal();

    EXPECT_TRUE(dungeon->isBossLevel);
    EXPECT_EQ(dungeon->grid->columns, 5);
    EXPECT_EQ(int(dungeon->allDeckCards.size()), content().floors.countCardOnLevel[5]);
    for (CardType absent : {CardType::key, CardType::exit, CardType::empty, CardType::gold})
        EXPECT_EQ(countOnBoard(absent), 0) << toName(absent);
    EXPECT_EQ(countOnBoard(CardType::boss), 1);
    const std::vector<Card*> cells = gridCards();
    // Must stop the test on a short board, because index 7, the eighth cell, is read next.
    ASSERT_GT(cells.size(), 7u);
    EXPECT_EQ(cells[7]->cardType, CardType::boss);
    EXPECT_TRUE(cells[7]->isShow) << "the boss lies face-up from the start";
    EXPECT_FALSE(cells[7]->backCard->activeInHierarchy());
    EXPECT_EQ(hero->currentLevel->text, localized("Localization.level") + " 30/30");
}

TEST_F(LevelSceneTest, PlayStaysBlockedUntilTheDealHasEnded) {
    newKnightRun();
    loadLevel();
    host.step(engine);
    EXPECT_FALSE(services->isCanMove()) << "play is blocked from the first frame";
    // Adds the one frame already stepped above. If the deal never ends, the helper's -1 makes this
    // 0, which the next check catches.
    const int firstFree = 1 + stepUntilDealt();
    ASSERT_GT(firstFree, 1) << "the deal never gave play back";
    // The board deal: 0.1 s, three frames, 0.8 s, then every card a quarter move apart, then 0.6 s.
    const float step = services->timeMove * 0.25f;
    // A lower bound, since the three frames of waiting are left out. The fixed waits make 1.5 s,
    // and each card adds a quarter of timeMove, so a board of six would need 1.5 s plus one and a
    // half timeMove.
    const double dealSeconds = 0.1 + 0.8 + step * float(dungeon->allDeckCards.size()) + 0.6;
    EXPECT_GE(double(firstFree) / 60.0, dealSeconds);
    for (const Ref<Card>& card : dungeon->allDeckCards) {
        EXPECT_EQ(card->object().localScale.x, 1.0f) << "every board card is dealt";
        EXPECT_NEAR(card->child->localPosition.y, 0.0f, 0.5f) << "and has settled in its cell";
    }
    for (const Ref<Card>& card : dungeon->allHandCards)
        EXPECT_NEAR(card->child->localPosition.y, 0.0f, 0.5f);
    // The veil may still be fading when play is given back, but it takes no pointer and is soon gone.
    EXPECT_FALSE(controller->loading->raycastTarget);
    // Steps only the remainder: the frames already run are subtracted, so the total since loading
    // comes to ten timeMove plus 0.2 s.
    host.stepSeconds(engine, 10 * services->timeMove + 0.2 - double(firstFree) / 60.0);
    EXPECT_FALSE(controller->loading->object().activeInHierarchy()) << "the veil has gone";
    EXPECT_TRUE(services->isCanMove()) << "play stays free while nothing happens";
}

TEST_F(LevelSceneTest, CardsAndTheDiscardPlaceAreWhatThePointerFinds) {
    newKnightRun();
    loadAndDeal();
    // A copy, so that adding the hand cards leaves the dungeon's own list as it is.
    std::vector<Ref<Card>> cards = dungeon->allDeckCards;
    cards.insert(cards.end(), dungeon->allHandCards.begin(), dungeon->allHandCards.end());
    for (const Ref<Card>& card : cards) {
        SceneObject& root = card->object();
        EXPECT_EQ(root.tag, "Card");
        EXPECT_EQ(card->child.get(), root.child(0)) << "the face is the first child";
        std::vector<Graphic*> graphics;
        root.getComponentsInChildren<Graphic>(graphics, true);
        const long catching =
            std::count_if(graphics.begin(), graphics.end(), [](Graphic* g) { return g->raycastTarget; });
        // A count of one alone would not tell which graphic catches the pointer. Together with the
        // next check on the root's own graphic, it shows that it is the root.
        EXPECT_EQ(catching, 1) << toName(card->cardType) << ": only the root catches the pointer";
        EXPECT_TRUE(root.getComponent<Graphic>()->raycastTarget);

        const std::vector<RaycastHit> hits = engine.pointer().raycast(onScreen(root));
        ASSERT_FALSE(hits.empty());
        // The first hit is the topmost one, so a neighbour or panel lying over the card's centre
        // fails here.
        EXPECT_EQ(hits.front().object, &root)
            << toName(card->cardType) << " is the topmost thing at its centre";
    }
    SceneObject* discard = engine.findWithTag("DestroyPlace");
    ASSERT_NE(discard, nullptr);
    const std::vector<RaycastHit> hits = engine.pointer().raycast(onScreen(*discard));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().tag(), "DestroyPlace");
}

TEST_F(LevelSceneTest, HoverTextsReachTheInformationLine) {
    // The vampire is used because his hand holds a spell in the fourth place and his skill carries
    // the bite counter, which gives all four kinds of hover text in one scene.
    writeNewRun(int(HeroType::vampire), kRelicWithoutMaxima, kRunStarted);
    store().writeInt(keys::VampireBiteCount, 3);
    loadAndDeal();
    const Ref<Card> spell = dungeon->allHandCards[3];
    ASSERT_EQ(spell->cardType, CardType::spell);
    SceneObject* relic = hero->allRelics->child(0);
    ASSERT_NE(relic, nullptr);
    SceneObject* bite = hero->skills[1]->findChild("BiteCount");
    ASSERT_NE(bite, nullptr);
    EXPECT_TRUE(bite->activeInHierarchy()) << "the vampire's skill shows his bite";
    EXPECT_EQ(controller->vampireBiteCount->text, "+3");

    const Relic& carried = *relic->getComponent<Relic>();
    // The expected texts are built from the localized content before the pointer moves, so a
    // change of wording in the content needs no change here.
    const struct {
        const SceneObject* over;
        std::string text;
    } cases[] = {
        {&spell->object(), localized(spell->description)},
        {relic, localized(carried.curName) + ". " + localized(carried.curDesc)},
        {&hero->heroPortrait->object(), localized(content().heroes.heroDescription[1])},
        {bite, formatArgument(localized("Localization.vampire_bite"), "3")},
    };
    for (const auto& c : cases) {
        // Moving the pointer has no effect on the line until a frame is stepped. Each round ends
        // on bare floor, so the next one starts from an empty line and can't pass on the text left
        // by the last.
        host.movePointer(onScreen(*c.over));
        host.step(engine);
        EXPECT_EQ(services->information->text, c.text) << c.over->name;
        EXPECT_EQ(services->information->color, services->informColor);
        host.movePointer({960, 1070}); // the bare floor below the hand tray's edge
        host.step(engine);
        EXPECT_EQ(services->information->text, "") << "leaving " << c.over->name << " clears the line";
    }
}

TEST_F(LevelSceneTest, LeaveRunQuestionHidesAndGivesBackTheBoard) {
    newKnightRun();
    loadAndDeal();
    host.movePointer(onScreen(*controller->btnClose));
    // Press and release are put in separate frames, so the button sees a full click: one frame
    // with the pointer down and one with it up.
    host.pressPointer(onScreen(*controller->btnClose));
    host.step(engine);
    host.releasePointer(onScreen(*controller->btnClose));
    host.step(engine);
    ASSERT_TRUE(controller->windowIsExit->activeInHierarchy()) << "the leave-run button asks first";
    for (const Ref<SceneObject>& border : dungeon->allBorders)
        EXPECT_FALSE(border->activeInHierarchy());

    SceneObject* stay = controller->windowIsExit->findChild("No");
    ASSERT_NE(stay, nullptr);
    host.movePointer(onScreen(*stay));
    host.pressPointer(onScreen(*stay));
    host.step(engine);
    host.releasePointer(onScreen(*stay));
    host.step(engine);
    EXPECT_FALSE(controller->windowIsExit->activeInHierarchy());
    // Keeps the loop below honest: with no borders left in the list it would check nothing and
    // still pass.
    EXPECT_EQ(dungeon->allBorders.size(), dungeon->allDeckCards.size());
    for (const Ref<SceneObject>& border : dungeon->allBorders)
        EXPECT_TRUE(border->activeInHierarchy());
    EXPECT_TRUE(services->isCanMove());
}

TEST_F(LevelSceneTest, SceneCarriesItsSupportObjects) {
    // Each switch is turned on alone, after a round with both off, so the readout and the cursor
    // object are each shown to depend on their own setting.
    const struct { bool showFrameRate, handheld; } cases[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame rate " << c.showFrameRate << ", handheld " << c.handheld);
        ProgramSettings::shared().showFrameRate = c.showFrameRate;
        host.handheld = c.handheld;
        newKnightRun();
        engine.loadSceneNow(scenes::kLevel);
        host.step(engine);
        // The scene has been built by now, so both switches go back before the ASSERTs below,
        // which could leave the test with the shared settings still changed.
        ProgramSettings::shared().showFrameRate = false;
        host.handheld = false;

        // The store is set up by the scene's first object, ahead of everything that reads it.
        const auto& roots = engine.roots();
        // The template keyword is needed because r has a deduced type in this lambda. Objects
        // still being destroyed are skipped, since the round before may have left its own set-up
        // object among the roots.
        const auto setup = std::find_if(roots.begin(), roots.end(), [](const auto& r) {
            return r->template getComponent<SaveStoreSetup>() != nullptr && !r->isBeingDestroyed();
        });
        ASSERT_NE(setup, roots.end());
        for (auto it = roots.begin(); it != setup; ++it)
            EXPECT_TRUE((*it)->isBeingDestroyed() || (*it)->name == "MainMusic" ||
                        (*it)->name == "SteamAchivements")
                << (*it)->name << " comes before the store is set up";

        SceneObject* music = engine.find("MainMusic");
        ASSERT_NE(music, nullptr);
        EXPECT_NE(music->getComponent<MusicOnLevel>(), nullptr);
        EXPECT_TRUE(music->getComponent<AudioSource>()->loop);
        EXPECT_NE(engine.find("SteamAchivements")->getComponent<SteamAchivements>(), nullptr);
        SceneObject* sound = engine.find("SoundManager");
        ASSERT_NE(sound, nullptr);
        const ObjectPool* pool = sound->getComponent<ObjectPool>();
        const SoundManager* manager = sound->getComponent<SoundManager>();
        ASSERT_TRUE(pool && manager);
        ASSERT_EQ(pool->caches.size(), 1u);
        EXPECT_EQ(pool->caches[0].template_, manager->audioTemplate)
            << "the pool keeps the manager's sound objects";
        // Compares addresses: the level's services must hold this scene's manager, not one left
        // from the round before.
        EXPECT_EQ(engine.find("Level")->getComponent<LevelServices>()->soundManager.get(), manager);

        SceneObject* readout = engine.find("FrameRate");
        EXPECT_EQ(readout != nullptr, c.showFrameRate);
        SceneObject* cursorCanvas = engine.find("CursorCanvas");
        // The canvas may be missing altogether, so a null here means either no canvas or no cursor
        // on it, and the next check treats both as no cursor.
        SceneObject* cursor = cursorCanvas ? cursorCanvas->findChild("MouseCursor") : nullptr;
        EXPECT_EQ(cursor != nullptr, c.handheld);
        if (cursor) {
            EXPECT_FALSE(cursor->activeSelf()) << "the cursor object hides itself";
            EXPECT_FALSE(host.systemCursorVisible());
        }
    }
}

// The developer start (`murkhold --scene 1`): a new knight run unless the save holds one to go on with.
TEST_F(LevelSceneTest, DeveloperStartBeginsANewRunOnlyWhenThereIsNoneToGoOn) {
    // storedLife of 0 stands for a hero who died. A null `flag` means that the variable is left
    // unset, which differs from setting it to an empty text.
    const struct {
        const char* name;
        bool storedRun;
        int storedLife;
        const char* flag;
        bool newRun;
    } cases[] = {
        {"empty save", false, 0, nullptr, true},
        {"a run on floor 6", true, 5, nullptr, false},
        {"a run whose hero died", true, 0, nullptr, true},
        {"a run, but a new one asked for", true, 5, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        ProgramSettings::shared().dataFolder = caseFolder.path();
        // Starts the shared store again in this case's own folder, before anything is written, so
        // that no case finds the run of the one before it.
        SaveStore::shared().start(SaveStoreSetup::configFor(ProgramSettings::shared(), "Murkhold.txt"));
        if (c.storedRun) {
            laterFloor(5, {{CardType::food, 4, -1, ""}});
            store().writeInt(keys::CurLife, c.storedLife);
            // laterFloor writes a knight, and a new run gives a knight too. Changing the stored
            // hero to a mage makes a kept run tell itself apart from a replaced one.
            store().writeInt(keys::Hero, int(HeroType::mage));
        }
        // The unset branch matters as well: a value inherited from the shell would otherwise
        // decide the cases that pass no flag. The variable is cleared again after the frame, so it
        // can't reach later cases or tests.
        if (c.flag)
            ::setenv(std::string(kNewRunVariable).c_str(), c.flag, 1);
        else
            ::unsetenv(std::string(kNewRunVariable).c_str());

        HeadlessHost caseHost{caseFolder.path()};
        // A new engine for each case makes the level the first scene it loads, as in a developer
        // start. The fixture's engine plays no part in that load.
        Engine caseEngine{caseHost};
        registerGameScenes(caseEngine);
        caseEngine.loadSceneNow(scenes::kLevel);
        caseHost.step(caseEngine);
        ::unsetenv(std::string(kNewRunVariable).c_str());

        if (c.newRun) {
            EXPECT_EQ(store().readInt(keys::Hero, -1), int(HeroType::knight));
            EXPECT_EQ(store().readInt(keys::Level, -1), 0);
            EXPECT_EQ(store().readInt(keys::RelicCount, -1), 1);
            const std::string relic = store().readString(keys::relicSlot(0), "");
            // Must stop the test on an empty slot, because std::stoi throws when it finds no
            // number in the text.
            ASSERT_FALSE(relic.empty());
            EXPECT_LT(std::stoi(relic), int(content().relics.relicName.size()));
            EXPECT_FALSE(store().readString(keys::TrovPlayedTime, "").empty());
        } else {
            EXPECT_EQ(store().readInt(keys::Hero, -1), int(HeroType::mage));
            // The stored 5 counts from 0, which is why the case's name speaks of floor 6.
            EXPECT_EQ(store().readInt(keys::Level, -1), 5);
            EXPECT_EQ(store().readInt(keys::CurLife, -1), c.storedLife);
        }
    }
}

TEST_F(LevelSceneTest, EnteringTheLevelFromTheGameNeverStartsARun) {
    // A run whose hero died is not replaced when the level is loaded by the game's own flow.
    laterFloor(5, {});
    store().writeInt(keys::CurLife, 0);
    // Loading the menu first is what sets this apart from the developer start: the level is then
    // no longer the first scene of the engine, and the dead hero's run must stay as it is.
    engine.loadSceneNow(scenes::kMainMenu);
    engine.loadSceneNow(scenes::kLevel);
    host.step(engine);
    EXPECT_EQ(store().readInt(keys::Level, -1), 5);
    EXPECT_EQ(store().readInt(keys::FirstTime, -1), 1);
}

// Every text the scene shows, in every language, is a text and not a bare key.
TEST_F(LevelSceneTest, NoTextShowsABareKeyInAnyLanguage) {
    // No scene has been loaded yet, so the language tables are brought in here, before hasLanguage
    // asks for them below.
    loadSharedGameData(engine);
    std::vector<std::string> languages;
    for (const auto& file : std::filesystem::directory_iterator(host.contentDir() / "locale"))
        if (file.path().extension() == ".json") languages.push_back(file.path().stem().string());
    // The list comes from the locale folder, so adding a language file means raising this number.
    // It also stops an empty folder from passing with nothing checked.
    ASSERT_EQ(languages.size(), 11u);
    for (const std::string& language : languages) {
        ASSERT_TRUE(localization().hasLanguage(language));
        SCOPED_TRACE(language);
        newKnightRun();
        // Written after the new run and before the load, so the scene is built in this language.
        store().writeString(keys::Language, language);
        engine.loadSceneNow(scenes::kLevel);
        host.stepSeconds(engine, 1.2); // the floor's cards are made, not yet dealt
        SceneObject* level = engine.find("Level");
        ASSERT_NE(level, nullptr);
        MoveByFinger& shown = *level->getComponent<MoveByFinger>();
        // The question about leaving and the result window are not open on a fresh floor, so both
        // are brought up here to have their texts gathered with the rest.
        shown.IsExit();
        shown.windowResult->setActive(true);
        host.step(engine);
        std::vector<Text*> texts;
        for (const auto& root : engine.roots())
            root->getComponentsInChildren<Text>(texts);
        // Guards the search below, which would pass without looking at anything if few or no texts
        // had been found.
        EXPECT_GT(texts.size(), 40u);
        for (const Text* text : texts)
            EXPECT_EQ(text->text.find("Localization."), std::string::npos)
                << text->object().name << ": " << text->text;
    }
}

} // namespace
} // namespace mk::test
