/*
 * Assembles by hand a level just large enough for DungeonBehaviour to build a floor in. The
 * constructor spawns the inactive holder, the sound object and the canvas into the engine, but
 * keeps the level object back, so a test can still change tables or store a hand. startLevel()
 * then hands that object over, and buildFloor() steps frames until LevelServices allows play.
 * Afterwards the tests read the result from the grid's children and from the dungeon's own card
 * lists. The card templates read the shared hero, dungeon and services pointers whenever a card is
 * made from them.
 */
#pragma once
// A small level for the floor-building tests: a canvas with the board grid, the hand and five hand
// slots, two border pictures, a template per card kind with tiny tables, and a hero and a controller
// that only hold fields (their object stays inactive, so none of their own hooks runs). The level
// component itself starts, and so builds its floor, on the first frame after startLevel().
#include "LevelFixture.h"
#include "backends/headless/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PictureCatalog.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SoundManager.h"
#include "game/support/SupportFixture.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace mk::test {

inline constexpr int kHandSlots = 5;
inline constexpr int kMarkers = 5;
// Board cards per floor band and enemy-or-trap cards per floor, chosen so each band and floor differs.
inline const std::vector<int> kCardsPerBand{6, 8, 9, 10, 12, 15};
// Thirty entries that repeat 2, 3, 4, so neighbouring entries always differ: index 5 gives 2 + 5 %
// 3 = 4 and index 6 gives 2 again.
inline std::vector<int> enemiesPerFloor() {
    std::vector<int> table;
    for (int floor = 0; floor < 30; ++floor)
        table.push_back(2 + floor % 3);
    return table;
}

// The engine owns whatever has been spawned, and the raw pointers below only look at it. The level
// object is the exception: it belongs to this class until startLevel() moves it away.
class DungeonFixture : public LevelTestBase {
  public:
    PictureCatalog savedPictures; // the process's list, put back when the test ends
    ~DungeonFixture() override { PictureCatalog::shared() = savedPictures; }
    // The picture list is copied in the initialiser list, before the body empties the shared one.
    // The destructor therefore has the full list to put back.
    DungeonFixture() : LevelTestBase(20240620), savedPictures(PictureCatalog::shared()) {
        PictureCatalog::shared() = PictureCatalog{}; // no picture list: restored pictures are taken as named

        auto held = std::make_unique<SceneObject>("Held");
        // Comes before the spawn, so the object is already inactive when it enters the engine.
        held->setActive(false);
        hero = &held->addComponent<MainHero>();
        controller = &held->addComponent<MoveByFinger>();
        services = &held->addComponent<LevelServices>();
        // The move hands over ownership without moving the object itself, so hero, controller and
        // services stay valid.
        engine.spawn(std::move(held));
        hero->maxLife = hero->curLife = 20;
        hero->maxHungry = hero->curHungry = 10;
        hero->maxMana = hero->curMana = 10;
        hero->maxFear = 10;
        hero->heroType = HeroType::knight;
        hero->services = services;
        controller->hero = hero;
        controller->services = services;
        services->hero = hero;
        // The rules are the controller seen as LevelRules, tied to the controller's own anchor.
        services->rules = Ref<LevelRules>(controller, controller->anchor());

        auto soundObject = std::make_unique<SceneObject>("Services");
        SoundManager& sound = soundObject->addComponent<SoundManager>();
        sound.audioTemplate = soundTemplate();
        services->soundManager = &sound;
        services->clips.cardOnTableSnd = makeClip("cardOnTable", 0.3f);
        engine.spawn(std::move(soundObject));

        canvas = engine.spawn(std::make_unique<SceneObject>("Canvas"));
        canvas->addChild("Backdrop");
        gridObject = canvas->addChild("Grid");
        grid = &gridObject->addComponent<GridLayout>();
        grid->cellSize = {150, 200};
        grid->spacing = {10, 10};
        handObject = canvas->addChild("Hand");
        handObject->localPosition = {0, -400, 0};
        for (int i = 0; i < kHandSlots; ++i) {
            // The slots spread evenly round the middle: slot 0 is at x -300 turned by -10, slot 2
            // at 0 unturned, slot 4 at 300 turned by 10. No two share a place or a tilt, so
            // expectAt() can tell them apart by either.
            SceneObject* slot = handObject->addChild("Slot" + std::to_string(i));
            slot->localPosition = {-300.0f + 150.0f * float(i), 0, 0};
            slot->localRotation = {0, 0, -10.0f + 5.0f * float(i)};
            slots.push_back(slot);
        }
        canvas->addChild("Information");
        canvas->addChild("Veil");

        // Built and wired here but not spawned. The dungeon pointer is usable at once for setting
        // fields, while the build waits for startLevel().
        levelObject = std::make_unique<SceneObject>("Level");
        dungeon = &levelObject->addComponent<DungeonBehaviour>();
        controller->dungeon = dungeon;
        dungeon->services = services;
        services->dungeon = dungeon;
        dungeon->mainHero = hero;
        dungeon->grid = grid;
        dungeon->hand = handObject;
        for (SceneObject* slot : slots)
            dungeon->handCards.push_back(slot);
        dungeon->canvas = canvas;
        dungeon->emptyBorders = {borderTemplate("BorderA"), borderTemplate("BorderB")};
        dungeon->countCardOnLevel = kCardsPerBand;
        dungeon->countEnemiesOnLevel = enemiesPerFloor();

        dungeon->card_empty = cardTemplate(CardType::empty);
        dungeon->card_food = cardTemplate(CardType::food);
        dungeon->card_enemy = cardTemplate(CardType::enemy, enemyTables);
        dungeon->card_gold = cardTemplate(CardType::gold);
        dungeon->card_maxLife = cardTemplate(CardType::maxLife);
        dungeon->card_life = cardTemplate(CardType::life);
        dungeon->card_trapDamage = cardTemplate(CardType::trapDamage);
        dungeon->card_mana = cardTemplate(CardType::mana);
        dungeon->card_weapon = cardTemplate(CardType::weapon, weaponTables);
        dungeon->card_trapAlarm = cardTemplate(CardType::trapAlarm, [](Card& c) { c.value = 1; });
        dungeon->card_spell = cardTemplate(CardType::spell, spellTables);
        dungeon->card_armor = cardTemplate(CardType::armor, armorTables);
        dungeon->card_key = cardTemplate(CardType::key);
        dungeon->card_exit = cardTemplate(CardType::exit);
        // The relic template makes cards of type item, so a count of relics on the board has to
        // ask for CardType::item.
        dungeon->card_relic = cardTemplate(CardType::item);
        dungeon->card_boss = cardTemplate(CardType::boss, bossTables);
    }

    // A run's stored hand entry, as the end of the last floor wrote it.
    struct StoredCard {
        CardType type;
        // The right value comes first, so {type, 4, 2, picture} stores 4 on the right and 2 on the
        // left.
        int right, left;
        std::string picture;
    };
    // Writes the count and then four keys per card, numbered from 0. An empty list writes just a
    // count of 0. Entries of an earlier, longer hand are not removed here; they merely lie beyond
    // the new count. Call it before startLevel(), so the hand is in the store when the floor is
    // built.
    void storeHand(const std::vector<StoredCard>& entries) {
        auto& store = SaveStore::shared();
        store.writeInt(keys::CountHandCards, int(entries.size()));
        for (std::size_t k = 0; k < entries.size(); ++k) {
            store.writeInt(keys::handCardType(int(k)), int(entries[k].type));
            store.writeInt(keys::handCardValueRight(int(k)), entries[k].right);
            store.writeInt(keys::handCardValueLeft(int(k)), entries[k].left);
            store.writeString(keys::handCardSprite(int(k)), entries[k].picture);
        }
    }

    // The level scene starts: the level object goes live and builds its floor on the next frame.
    void startLevel() { engine.spawn(std::move(levelObject)); }

    // Steps until play is allowed again (the board deal has ended); false if it never is.
    bool stepUntilPlay(int maxFrames = 600) {
        // A frame is stepped before the check, so at least one frame passes even when play is
        // already allowed.
        for (int i = 0; i < maxFrames; ++i) {
            host.step(engine);
            if (services->isCanMove()) return true;
        }
        return false;
    }
    // Starts the level and steps through its whole first build and deal.
    void buildFloor() {
        // Works once per test, because startLevel() gives the level object away.
        startLevel();
        host.step(engine);
        // Without this check the wait below would also succeed on a level that never blocked play.
        // A failed ASSERT leaves only this helper, and the test that called it runs on.
        ASSERT_FALSE(services->isCanMove()) << "the build blocks play at once";
        ASSERT_TRUE(stepUntilPlay()) << "the board deal never gave play back";
    }

    // The board as the grid holds it: its card children in child order.
    std::vector<Card*> gridCards() const {
        // Children without a Card are passed over, and so are cards already marked for
        // destruction, which can still hang in the grid.
        std::vector<Card*> cards;
        for (const auto& child : gridObject->children())
            if (Card* c = child->getComponent<Card>(); c && !child->isBeingDestroyed()) cards.push_back(c);
        return cards;
    }
    int countOnBoard(CardType type) const {
        // Empty references are skipped, so this may be called after cards have been deleted.
        // placedTypes() and handTypes() follow every reference and need all of them to be live.
        return int(std::count_if(dungeon->allDeckCards.begin(), dungeon->allDeckCards.end(),
                                 [type](const Ref<Card>& c) { return c && c->cardType == type; }));
    }
    std::vector<CardType> handTypes() const {
        std::vector<CardType> types;
        for (const Ref<Card>& c : dungeon->allHandCards)
            types.push_back(c->cardType);
        return types;
    }
    // The kinds of the board cards in the order they were placed.
    std::vector<CardType> placedTypes() const {
        std::vector<CardType> types;
        for (const Ref<Card>& c : dungeon->allDeckCards)
            types.push_back(c->cardType);
        return types;
    }

    // ---- templates ----
    Prefab cardTemplate(CardType type, std::function<void(Card&)> tables = {}) {
        // The lambda holds the fixture pointer and reads hero, dungeon and services when a card is
        // made, not when the template is. A template must therefore not be used after the fixture
        // is gone.
        return Prefab(std::string(toName(type)), [this, type, tables] {
            auto root = std::make_unique<SceneObject>("Card");
            root->tag = "Card";
            root->addComponent<Image>();
            SceneObject* face = root->addChild("Face");
            Image& picture = face->addChild("Picture")->addComponent<Image>();
            // The picture lets the pointer through, so a hit on it reaches the card's root.
            picture.raycastTarget = false;
            picture.picture = "Template/picture";
            SceneObject* back = root->addChild("Back");
            // Added once the back and the picture exist, because the component's fields point at
            // them.
            Card& card = root->addComponent<Card>();
            card.cardType = type;
            card.hero = hero;
            card.dungeon = dungeon;
            card.services = services;
            card.backCard = back;
            card.mainImage = &picture;
            card.value = 1;
            for (int i = 0; i < kMarkers; ++i)
                card.allPoints.push_back(face->addChild("Point"));
            // The table step runs last, so it can overrule the defaults above, such as the value
            // of 1. An empty function must be skipped, since calling it would throw.
            if (tables) tables(card);
            return root;
        });
    }
    static Prefab borderTemplate(const std::string& name) {
        // The name is captured by value because the template outlives the argument it was made
        // from.
        return Prefab(name, [name] {
            auto root = std::make_unique<SceneObject>(name);
            root->addComponent<Image>().raycastTarget = false;
            return root;
        });
    }
    // Seven parallel tables with one row per enemy; they must stay equally long for an index to be
    // valid in each. Row 7, for example, has picture e7, value 2 + 7 % 5 = 4 and attack 1.
    static void enemyTables(Card& c) {
        for (int i = 0; i < 30; ++i) {
            c.cardSprite.push_back("Enemies/e" + std::to_string(i));
            c.cardValue.push_back(2 + i % 5);
            c.cardValueAttack.push_back(1);
            c.cardEnemyType.push_back(EnemyType::none);
            c.cardEnemyStatus.push_back(EnemyStatus::alive);
            c.cardEnemyCanEat.push_back(CanEatEnemy::yes);
            c.descriptionEnemy.push_back("Localization.enemy");
        }
    }
    // The two tables are not parallel: nine values but 33 pictures, so an index into one need not
    // be valid in the other.
    static void weaponTables(Card& c) {
        c.cardValue = {2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int i = 0; i < 33; ++i)
            c.cardSprite.push_back("Weapon/w" + std::to_string(i));
    }
    static void armorTables(Card& c) {
        c.cardValue = {2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int i = 0; i < 9; ++i) {
            c.cardSprite.push_back("Armor/a" + std::to_string(i));
            c.cardName.push_back("Localization.armor");
        }
    }
    // Fourteen rows of picture, name and description. No values are given, so a spell keeps the
    // template's value of 1 until something else sets it.
    static void spellTables(Card& c) {
        for (int i = 0; i < 14; ++i) {
            c.cardSprite.push_back("Spells/s" + std::to_string(i));
            c.cardName.push_back("Localization.spell");
            c.descriptionSpell.push_back("Localization.spell_desc");
        }
    }
    // Three parallel rows. Row 1 is bossFlower with value 25 and attack 4; it is the one undead
    // boss and the one that cannot be eaten.
    static void bossTables(Card& c) {
        c.cardSprite = {"Bosses/b0", "Bosses/b1", "Bosses/b2"};
        c.cardValue = {20, 25, 30};
        c.cardValueAttack = {3, 4, 5};
        c.cardEnemyType = {EnemyType::bossOgre, EnemyType::bossFlower, EnemyType::bossCyclop};
        c.cardEnemyStatus = {EnemyStatus::alive, EnemyStatus::undead, EnemyStatus::alive};
        c.cardEnemyCanEat = {CanEatEnemy::yes, CanEatEnemy::no, CanEatEnemy::yes};
        c.descriptionEnemy = {"Localization.boss", "Localization.boss", "Localization.boss"};
    }

    MainHero* hero = nullptr;
    MoveByFinger* controller = nullptr;
    LevelServices* services = nullptr;
    DungeonBehaviour* dungeon = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* gridObject = nullptr;
    GridLayout* grid = nullptr;
    SceneObject* handObject = nullptr;
    std::vector<SceneObject*> slots;
    // Null once startLevel() has run; the dungeon pointer stays valid because the engine then owns
    // the object.
    std::unique_ptr<SceneObject> levelObject;
};

// Compares through position() and rotation() instead of the local fields, so the two objects may
// have different parents. Angles are compared as plain numbers: 359.99 and 0 would count as
// different.
inline void expectAt(const SceneObject& object, const SceneObject& place, const std::string& what) {
    const Vec3 a = object.position(), b = place.position();
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    EXPECT_NEAR(a.z, b.z, 0.01f) << what;
    EXPECT_NEAR(object.rotation().z, place.rotation().z, 0.01f) << what;
}

} // namespace mk::test
