/*
 * Gives level tests two ways to a playable level. The real one writes a run into the save store,
 * seeds the random numbers, loads the level scene and steps frames until the deal frees play. The
 * hand-made one builds the objects itself from a HandMadeLevel, whose flags decide which of hero,
 * controller and dungeon run and which only hold fields. Both fill the same hero, controller,
 * services and dungeon pointers, so the card helpers serve either. A scene load replaces those
 * components, so findLevelAgain() has to run before the pointers are used again.
 */
#include "LevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Material.h"
#include "game/level/CardAnimator.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RunStart.h"
#include "game/support/SaveStoreSetup.h"
#include "game/support/SteamAchivements.h"

namespace mk::test {

// ---- the hand-made levels of the component tests ----

HandMadeLevel heroOnItsPanel() {
    // The hero and the controller run while the dungeon only holds fields. No hero exists after
    // construction; makeHero() or startHero() has to create it.
    HandMadeLevel level;
    level.heroRuns = true;
    level.controllerRuns = true;
    level.clips = {{&LevelClips::hungrySnd, "hungry", 0.4f},
                   {&LevelClips::enemyAttackSnd, "enemyAttack", 0.2f},
                   {&LevelClips::deathSnd, "death", 0.5f},
                   {&LevelClips::gameOverSnd, "gameOver", 1.0f},
                   {&LevelClips::notSnd, "not", 0.1f}};
    // A language of the tests' own, so the expected texts depend only on the table below.
    level.language = "Heroish";
    level.texts = {{"Localization.level", "Floor"},
                   {"Localization.boss", "Boss"},
                   {"Localization.result_lose", "Fallen"},
                   {"Localization.result_win", "Victory"},
                   {"Localization.bite", "Bite for {0}"}};
    // The keys follow the numbers that makeHero() uses: for h = 2, hero_2 reads "Hero2" and
    // hero_2_desc reads "About hero 2".
    for (int h = 0; h < kHeroTypeCount; ++h) {
        level.texts["Localization.hero_" + std::to_string(h)] = "Hero" + std::to_string(h);
        level.texts["Localization.hero_" + std::to_string(h) + "_desc"] = "About hero " + std::to_string(h);
    }
    // These keys match the ones relicTemplate() gives its relics, index by index.
    for (int t = 0; t < kRelicTypeCount; ++t) {
        level.texts["Localization.relic_" + std::to_string(t)] = "Relic" + std::to_string(t);
        level.texts["Localization.relic_" + std::to_string(t) + "_desc"] = "does " + std::to_string(t);
    }
    return level;
}

// Here the controller runs alone: hero and dungeon hold fields, and each card has a single point
// marker. All clips last a tenth of a second.
HandMadeLevel controllerOnItsOwn() {
    HandMadeLevel level;
    level.controllerRuns = true;
    level.cardMarkers = 1;
    level.clips = {{&LevelClips::notSnd, "not", 0.1f},
                   {&LevelClips::miasmSnd, "miasm", 0.1f},
                   {&LevelClips::rotateCardSnd, "rotate", 0.1f},
                   {&LevelClips::enemyAttackSnd, "enemyAttack", 0.1f},
                   {&LevelClips::deathSnd, "death", 0.1f},
                   {&LevelClips::gameOverSnd, "gameOver", 0.1f},
                   {&LevelClips::destroyCardSnd, "destroy", 0.1f},
                   {&LevelClips::dragCardSnd, "drag", 0.1f},
                   {&LevelClips::hungrySnd, "hungry", 0.1f},
                   {&LevelClips::bombSnd, "bomb", 0.1f},
                   {&LevelClips::trapSnd, "trap", 0.1f},
                   {&LevelClips::emptyCardSnd, "empty", 0.1f}};
    level.language = "Fingerish";
    level.texts = {{"Localization.result_win", "Victory"},   {"Localization.result_lose", "Defeat"},
                   {"Localization.result_time", "Time"},     {"Localization.result_card", "Cards"},
                   {"Localization.result_damage", "Damage"}, {"Localization.result_enemy", "Slain"},
                   {"Localization.result_food", "Food"},     {"Localization.result_destroyed", "Burnt"}};
    return level;
}

// The dungeon runs and waits in levelObject for startLevel(), while the hero and the controller
// stay inactive.
HandMadeLevel floorFromSmallTables() {
    HandMadeLevel level;
    level.dungeonRuns = true;
    level.heldHeroLife = 20;
    level.clips = {{&LevelClips::cardOnTableSnd, "cardOnTable", 0.3f}};
    return level;
}

// ---- the small tables ----

std::vector<int> relicPeriods() {
    // One entry per relic type, 0 except at 11 and 15, so those two indexes must stay below
    // kRelicTypeCount.
    std::vector<int> periods(kRelicTypeCount, 0);
    periods[11] = 5;
    periods[15] = 7;
    return periods;
}

Prefab relicTemplate() {
    return Prefab("Relic", [] {
        auto root = std::make_unique<SceneObject>("Relic");
        root->addComponent<Image>();
        Relic& relic = root->addComponent<Relic>();
        relic.curImage = &root->addChild("Picture")->addComponent<Image>();
        relic.curPlayedCardTxt = &root->addChild("Counter")->addComponent<Text>();
        // Name, description and picture are added together, so an index means the same relic in
        // all three tables. The periods below have the same length.
        for (int t = 0; t < kRelicTypeCount; ++t) {
            relic.relicName.push_back("Localization.relic_" + std::to_string(t));
            relic.relicDescription.push_back("Localization.relic_" + std::to_string(t) + "_desc");
            relic.relicImage.push_back("Relics/r" + std::to_string(t));
        }
        relic.relicCountPlayedCard = relicPeriods();
        return root;
    });
}

// The entries run 2, 3, 4 and start over, so a wrong index is likely to show: entry 6 is 2 + 6 % 3
// = 2, entry 7 is 3 and entry 8 is 4.
std::vector<int> enemiesPerFloor() {
    std::vector<int> table;
    for (int floor = 0; floor < 30; ++floor)
        table.push_back(2 + floor % 3);
    return table;
}

namespace {

// Each pass adds one row to all seven tables, which keeps them equally long. Values run from 2 to
// 6: row 4 has 2 + 4 % 5 = 6, and row 5 is back at 2.
void enemyTables(Card& c) {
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
// Nine values stand against 33 pictures, so value and picture need separate indexes.
void weaponTables(Card& c) {
    c.cardValue = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 33; ++i)
        c.cardSprite.push_back("Weapon/w" + std::to_string(i));
}
// Values, pictures and names have nine rows each, so one index serves all three.
void armorTables(Card& c) {
    c.cardValue = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i) {
        c.cardSprite.push_back("Armor/a" + std::to_string(i));
        c.cardName.push_back("Localization.armor");
    }
}
void spellTables(Card& c) {
    for (int i = 0; i < 14; ++i) {
        c.cardSprite.push_back("Spells/s" + std::to_string(i));
        c.cardName.push_back("Localization.spell");
        c.descriptionSpell.push_back("Localization.spell_desc");
    }
}
// Seven tables of three rows, one boss per column: the third is bossCyclop with value 30, attack
// 5, alive and edible. A new boss needs an entry in each table.
void bossTables(Card& c) {
    c.cardSprite = {"Bosses/b0", "Bosses/b1", "Bosses/b2"};
    c.cardValue = {20, 25, 30};
    c.cardValueAttack = {3, 4, 5};
    c.cardEnemyType = {EnemyType::bossOgre, EnemyType::bossFlower, EnemyType::bossCyclop};
    c.cardEnemyStatus = {EnemyStatus::alive, EnemyStatus::undead, EnemyStatus::alive};
    c.cardEnemyCanEat = {CanEatEnemy::yes, CanEatEnemy::no, CanEatEnemy::yes};
    c.descriptionEnemy = {"Localization.boss", "Localization.boss", "Localization.boss"};
}

Prefab borderTemplate(const std::string& name) {
    // The lambda keeps its own copy of the name, since it runs long after the caller's string may
    // be gone.
    return Prefab(name, [name] {
        auto root = std::make_unique<SceneObject>(name);
        root->addComponent<Image>().raycastTarget = false;
        return root;
    });
}

} // namespace

// Allows 0.01 on each axis and on the turn about z. The what text names the object in a failure,
// which helps when this is called in a loop.
void expectAt(const SceneObject& object, const SceneObject& place, const std::string& what) {
    const Vec3 a = object.position(), b = place.position();
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    EXPECT_NEAR(a.z, b.z, 0.01f) << what;
    EXPECT_NEAR(object.rotation().z, place.rotation().z, 0.01f) << what;
}

// ---- the fixture ----

LevelFixture::LevelFixture() {
    // The scene's own store set-up opens the same file the test writes the run into.
    SaveStore::shared().start(SaveStoreSetup::configFor(ProgramSettings::shared(), "Murkhold.txt"));
    // A fixed seed makes the draws repeat from run to run. play() seeds again with the run's own
    // number.
    Random::shared().seed(7311);
    // Has to come before loadLevel(), which asks the engine for the level scene by name.
    registerGameScenes(engine);
}

// The store, the seed, the pictures and the language are ready before anything is built, because a
// component may read them as soon as it is spawned. An empty language name leaves the current
// language alone.
LevelFixture::LevelFixture(const HandMadeLevel& level) : made(level) {
    startTestStore(folder.path());
    Random::shared().seed(7311);
    PictureCatalog::shared() = PictureCatalog{}; // no picture list: pictures are taken as named
    if (!made.language.empty()) {
        localization().setLanguage(made.language, made.texts);
        localization().setCurrentLanguage(made.language);
    }
    buildHandMadeLevel();
}

LevelFixture::~LevelFixture() {
    // The language setting is shared and outlives the test, so the earlier one is put back for the
    // next test.
    localization().setCurrentLanguage(previousLanguage);
}

// Each card takes four keys under its index, counted from 0, in step with the count written first.
// A shorter hand leaves old entries beyond its count.
void LevelFixture::storeHand(const std::vector<StoredCard>& hand) {
    store().writeInt(keys::CountHandCards, int(hand.size()));
    for (std::size_t k = 0; k < hand.size(); ++k) {
        store().writeInt(keys::handCardType(int(k)), int(hand[k].type));
        store().writeInt(keys::handCardValueRight(int(k)), hand[k].right);
        store().writeInt(keys::handCardValueLeft(int(k)), hand[k].left);
        store().writeString(keys::handCardSprite(int(k)), hand[k].picture);
    }
}

// The count is stored as a number but each relic as text: {4, 7} writes a count of 2, "4" in slot
// 0 and "7" in slot 1.
void LevelFixture::carry(const std::vector<int>& relics) {
    save(keys::RelicCount, int(relics.size()));
    for (std::size_t i = 0; i < relics.size(); ++i)
        store().writeString(keys::relicSlot(int(i)), std::to_string(relics[i]));
}

std::vector<std::string> LevelFixture::played() const {
    std::vector<std::string> names;
    for (const auto& s : host.sounds())
        names.push_back(s.clip);
    return names;
}

// Steps before it looks, so a call made right after an action gives that action a frame to block
// play. It reads the current services pointer, which must not be one from before a reload.
bool LevelFixture::stepUntilFree(int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        host.step(engine);
        if (services->isCanMove()) return true;
    }
    return false;
}

// ---- the real scene ----

void LevelFixture::writeRun(const RunSetup& run) {
    // Needs its name: the batch lasts until the end of the function and so covers the hand too,
    // while an unnamed one would end on this very line.
    const SaveStore::Batch together(store()); // one save of the whole run, not one per key
    // Lays down a whole new run first, and the lines below overwrite parts of it, so their order
    // matters. The test for an empty list is needed because front() on an empty vector is
    // undefined.
    writeNewRun(int(run.hero), run.relics.empty() ? 0 : run.relics.front(), kRunStarted);
    store().writeString(keys::Language, "English");
    // Writes the full relic list over what the new run stored. With no relics the count becomes 0,
    // even though a 0 was passed above.
    carry(run.relics);
    store().writeInt(keys::Level, run.floor);
    if (run.floor > 0) store().writeInt(keys::FirstTime, 1);
    // After the new run's own numbers, so a test's stats win over them.
    for (const auto& [key, value] : run.stats)
        store().writeInt(key, value);
    storeHand(run.hand);
}

void LevelFixture::loadLevel() {
    engine.loadSceneNow(scenes::kLevel);
    findLevelAgain();
}

// Renews these four pointers and no others. The hero is reached through the dungeon, not through
// the level object. If an ASSERT fails, the function returns early and the later pointers keep
// their old values.
void LevelFixture::findLevelAgain() {
    SceneObject* level = engine.find("Level");
    ASSERT_NE(level, nullptr);
    controller = level->getComponent<MoveByFinger>();
    services = level->getComponent<LevelServices>();
    dungeon = level->getComponent<DungeonBehaviour>();
    ASSERT_TRUE(controller && services && dungeon);
    hero = dungeon->mainHero.get();
    ASSERT_NE(hero, nullptr);
}

void LevelFixture::play(const RunSetup& run) {
    writeRun(run);
    // Seeded after the run is written and just before the load, so nothing drawn while writing can
    // shift the floor that a seed produces.
    Random::shared().seed(run.seed);
    loadLevel();
    ASSERT_TRUE(stepUntilFree(900)) << "the deal never gave play back";
    // Tests count sounds from here, without those of the deal.
    host.clearSounds();
}

// Plays a whole drag as a pointer would: hover, press, fifteen moves and release, with a frame
// after each, 18 in all. Separate frames let the engine see every stage instead of a jump.
void LevelFixture::dragTo(Vec2 from, Vec2 to) {
    host.movePointer(from);
    host.step(engine);
    host.pressPointer(from);
    host.step(engine);
    constexpr int kSteps = 15;
    for (int i = 1; i <= kSteps; ++i) {
        // Runs from 1/15 to exactly 1, so the last move ends on the target: from x 0 to 150 the
        // pointer goes 10, 20 and so on up to 150.
        const float t = float(i) / kSteps;
        host.movePointer({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        host.step(engine);
    }
    host.releasePointer(to);
    host.step(engine);
}

// ---- a floor's end ----

bool LevelFixture::unlockExit() {
    Card* key = firstOnBoard(CardType::key);
    Card* exit = firstOnBoard(CardType::exit);
    if (!key || !exit) return false;
    // Only face-down cards are tapped, so cards the test has already turned up are left alone.
    if (!key->isShow) open(*key);
    if (!exit->isShow) open(*exit);
    // Checked again because a failed ASSERT inside open() ends only open(), not this function.
    if (!key->isShow || !exit->isShow) return false;
    drag(*key, exit->object());
    // The wait comes first in the condition, so isOpen is read once the door's routine has had its
    // frames.
    return stepUntilFree() && exit->isOpen;
}

bool LevelFixture::stepUntilOffer(int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        host.step(engine);
        // Both conditions are needed: the skip button already shows under the veil, before play is
        // given back.
        if (dungeon->btnSkip && dungeon->btnSkip->activeSelf() && services->isCanMove()) return true;
    }
    return false;
}

bool LevelFixture::stepUntilReloaded(double maxSeconds) {
    // Kept for comparison and never followed, since the load destroys the object it points to.
    SceneObject* old = engine.find("Level");
    // Counts 60 frames to the second, so the limit of 4 seconds means 240 frames.
    for (int frame = 0; frame < int(maxSeconds * 60); ++frame) {
        host.step(engine);
        SceneObject* level = engine.find("Level");
        if (level && level != old) {
            // Done before returning true, so callers can go straight on with the new scene's
            // components.
            findLevelAgain();
            return true;
        }
    }
    return false;
}

std::vector<Card*> LevelFixture::offered() const {
    std::vector<Card*> cards;
    for (const Ref<Card>& card : dungeon->allResultCards)
        if (card) cards.push_back(card.get());
    return cards;
}

Card* LevelFixture::offeredOfKind(CardType type) const {
    // Takes the first match in the order the offer was laid out, or gives null when the kind is
    // not offered.
    for (Card* card : offered())
        if (card->cardType == type) return card;
    return nullptr;
}

// ---- cards ----

std::vector<Card*> LevelFixture::boardCards(CardType type) const {
    std::vector<Card*> found;
    // Leaves out deleted cards and also those marked for destruction whose reference is still
    // valid.
    for (const Ref<Card>& c : dungeon->allDeckCards)
        if (c && c->cardType == type && !c->object().isBeingDestroyed()) found.push_back(c.get());
    return found;
}

Card* LevelFixture::firstOnBoard(CardType type) const {
    const auto found = boardCards(type);
    return found.empty() ? nullptr : found.front();
}

Card* LevelFixture::handCard(std::size_t slot) const {
    // Null beyond the end of the hand, and also when the card in that place has been deleted.
    return slot < dungeon->allHandCards.size() ? dungeon->allHandCards[slot].get() : nullptr;
}

Card* LevelFixture::faceDownOf(std::initializer_list<CardType> kinds) const {
    // The board's order decides, not the order of the kinds: asked for food and gold, it returns
    // whichever lies first.
    for (const Ref<Card>& c : dungeon->allDeckCards)
        if (c && !c->isShow && std::find(kinds.begin(), kinds.end(), c->cardType) != kinds.end())
            return c.get();
    return nullptr;
}

Card* LevelFixture::plainEnemy(int life, int attack, std::size_t which) const {
    // The index counts living enemies in board order, whether they are face up or face down, and a
    // number past the last gives null. The card is changed in place, so it stays a real board card
    // without its ability.
    const auto enemies = boardCards(CardType::enemy);
    if (which >= enemies.size()) return nullptr;
    Card* enemy = enemies[which];
    enemy->enemyType = EnemyType::none;
    enemy->value = life;
    enemy->valueAttack = attack;
    return enemy;
}

void LevelFixture::open(Card& card) {
    // Taps as a player does and then waits for play to return, so the opening and what it sets off
    // are over before the test goes on.
    tap(card);
    ASSERT_TRUE(stepUntilFree()) << "play came back after the opening";
    ASSERT_TRUE(card.isShow) << "the tap opened it";
}

std::vector<Card*> LevelFixture::gridCards() const {
    std::vector<Card*> cards;
    // Reads the grid's children instead of the dungeon's list, so a test can compare what lies on
    // the board with what the dungeon has noted.
    for (const auto& child : dungeon->grid->object().children())
        if (Card* c = child->getComponent<Card>(); c && !child->isBeingDestroyed()) cards.push_back(c);
    return cards;
}

int LevelFixture::countOnBoard(CardType type) const {
    // Cards marked for destruction still count here until they are gone, unlike in boardCards().
    return int(std::count_if(dungeon->allDeckCards.begin(), dungeon->allDeckCards.end(),
                             [type](const Ref<Card>& c) { return c && c->cardType == type; }));
}

std::vector<CardType> LevelFixture::handTypes() const {
    // Follows each reference without a check, so no deleted card may be left in the list;
    // placedTypes() has the same need.
    std::vector<CardType> types;
    for (const Ref<Card>& c : dungeon->allHandCards)
        types.push_back(c->cardType);
    return types;
}

std::vector<CardType> LevelFixture::placedTypes() const {
    std::vector<CardType> types;
    for (const Ref<Card>& c : dungeon->allDeckCards)
        types.push_back(c->cardType);
    return types;
}

// ---- the hand-made level ----

void LevelFixture::buildHandMadeLevel() {
    // The level's music: the hero finds it when it wakes.
    auto music = std::make_unique<SceneObject>("MainMusic");
    musicSource = &music->addComponent<AudioSource>();
    engine.spawn(std::move(music));

    auto soundObject = std::make_unique<SceneObject>("Services");
    soundManager = &soundObject->addComponent<SoundManager>();
    soundManager->audioTemplate = soundTemplate();
    engine.spawn(std::move(soundObject));

    auto ids = std::make_unique<SceneObject>("SteamAchivements");
    SteamAchivements& achivements = ids->addComponent<SteamAchivements>();
    engine.spawn(std::move(ids));

    auto servicesObject = std::make_unique<SceneObject>("LevelServices");
    services = &servicesObject->addComponent<LevelServices>();
    engine.spawn(std::move(servicesObject));
    services->soundManager = soundManager;
    services->achivements = &achivements;
    // The field is a pointer to a member of LevelClips, so each entry names the clip it fills.
    // Clips not listed keep their default.
    for (const TestClip& c : made.clips)
        services->clips.*c.field = makeClip(c.name, c.seconds);

    // Before the wiring, which copies the canvas, grid, hand and window pointers that this call
    // sets.
    buildCanvas();

    // What does not run only holds its fields: its object stays inactive, so none of its hooks runs.
    auto held = std::make_unique<SceneObject>("Held");
    held->setActive(false);
    // With a running hero the pointer stays null here, and makeHero() fills it in later.
    if (!made.heroRuns) {
        hero = &held->addComponent<MainHero>();
        hero->maxLife = hero->curLife = made.heldHeroLife;
        hero->maxMana = hero->curMana = 10;
        hero->maxHungry = hero->curHungry = 10;
        hero->maxFear = 10;
        hero->heroType = HeroType::knight;
    }
    if (!made.controllerRuns) controller = &held->addComponent<MoveByFinger>();
    // A running dungeon is held back in levelObject so the test can prepare tables and a stored
    // hand. Otherwise it joins the inactive holder.
    if (made.dungeonRuns) {
        levelObject = std::make_unique<SceneObject>("Level");
        dungeon = &levelObject->addComponent<DungeonBehaviour>();
    } else {
        dungeon = &held->addComponent<DungeonBehaviour>();
    }
    engine.spawn(std::move(held));
    wireLevel();

    if (made.controllerRuns) {
        auto controllerObject = std::make_unique<SceneObject>("MoveByFinger");
        controller = &controllerObject->addComponent<MoveByFinger>();
        // Wired before the spawn, because the controller wakes inside it and must find its fields
        // set. The inactive one below can be wired at any time.
        wire(*controller);
        engine.spawn(std::move(controllerObject)); // wakes now; starts on the first frame
    } else {
        wire(*controller);
    }
}

// The canvas in drawing order: the floor, the board grid, the test's own board, the hand, the windows
// and texts, the veil.
void LevelFixture::buildCanvas() {
    canvas = engine.spawn(std::make_unique<SceneObject>("Canvas"));
    canvas->addChild("Backdrop");
    gridObject = canvas->addChild("Grid");
    grid = &gridObject->addComponent<GridLayout>();
    grid->cellSize = {150, 200};
    grid->spacing = {10, 10};
    // A parent without a grid layout, so cards made by makeCard() keep the exact positions a test
    // gives them.
    board = canvas->addChild("Board");
    handObject = canvas->addChild("Hand");
    handObject->localPosition = {0, -400, 0};
    for (int i = 0; i < kHandSlots; ++i) {
        SceneObject* slot = handObject->addChild("Slot" + std::to_string(i));
        // Slots stand 150 apart and turn 5 more each: slot 1 is at x -150 turned by -5, slot 3 at
        // 150 turned by 5.
        slot->localPosition = {-300.0f + 150.0f * float(i), 0, 0};
        slot->localRotation = {0, 0, -10.0f + 5.0f * float(i)};
        slots.push_back(slot);
    }

    SceneObject* ui = canvas->addChild("UI");
    informationLine = &ui->addChild("Information")->addComponent<Text>();
    biteCount = &ui->addChild("BiteCount")->addComponent<Text>();
    btnClose = ui->addChild("Close");
    btnClose->setActive(false);
    windowResult = ui->addChild("Result");
    windowResult->setActive(false);
    // Goes through the addresses of the fixture's pointers, so each one receives a Text of its
    // own. All seven objects are named Line and cannot be told apart by name.
    for (Text** text :
         {&resultTxt, &resultTime, &resultCards, &resultDamage, &resultKilled, &resultFood, &resultDestroyed})
        *text = &windowResult->addChild("Line")->addComponent<Text>();
    portrait = windowResult->addChild("NewHero");
    windowIsExit = ui->addChild("LeaveQuestion");
    windowIsExit->setActive(false);

    SceneObject* veilObject = canvas->addChild("Veil");
    veilObject->setActive(false);
    veil = &veilObject->addComponent<Image>();
    veilMaterial = std::make_shared<Material>("dissolve");
    veilMaterial->setFloat("_FadeAmount", 0.5f);
}

void LevelFixture::wireLevel() {
    services->hero = hero;
    services->dungeon = dungeon;
    services->information = informationLine;
    services->attentionColor = {1, 0, 0, 1};
    services->informColor = {1, 1, 1, 1};
    // Null when the hero runs, as it does not exist yet. makeHero() then sets this link and the
    // two that point to the hero.
    if (hero) hero->services = services;

    dungeon->services = services;
    dungeon->mainHero = hero;
    dungeon->canvas = canvas;
    dungeon->grid = grid;
    dungeon->hand = handObject;
    for (SceneObject* slot : slots)
        dungeon->handCards.push_back(slot);
    dungeon->emptyBorders = {borderTemplate("BorderA"), borderTemplate("BorderB")};
    dungeon->countCardOnLevel = kCardsPerBand;
    dungeon->countEnemiesOnLevel = enemiesPerFloor();
    // A template looks up the hero when it makes a card. Cards made after makeHero() therefore get
    // the running hero, although the templates are set up earlier.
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
    // Relic cards are of type item, not of a type called relic.
    dungeon->card_relic = cardTemplate(CardType::item);
    dungeon->card_boss = cardTemplate(CardType::boss, bossTables);
}

void LevelFixture::wire(MoveByFinger& c) {
    c.dungeon = dungeon;
    c.hero = hero;
    c.services = services;
    // Services reach the controller through its LevelRules side, so this has to be set again
    // whenever another controller is wired.
    services->rules = Ref<LevelRules>(&c, c.anchor());
    c.vampireBiteCount = biteCount;
    c.loading = veil;
    c.materialLoading = veilMaterial;
    c.btnClose = btnClose;
    c.windowResult = windowResult;
    c.windowIsExit = windowIsExit;
    c.resultTxt = resultTxt;
    c.newHeroPortrait = portrait;
    c.resultTrovTime = resultTime;
    c.resultTrovCardPlayed = resultCards;
    c.resultTrovDamage = resultDamage;
    c.resultTrovKilledEnemy = resultKilled;
    c.resultTrovFood = resultFood;
    c.resultTrovDestroyCard = resultDestroyed;
}

void LevelFixture::beginPlay() {
    begin();
    // Waits 0.1 seconds, ten card moves and a margin of 0.05: with a timeMove of 0.2 that would be
    // 2.15 seconds. Taking it from timeMove keeps the wait right when the speed changes.
    host.stepSeconds(engine, 0.1 + 10 * services->timeMove + 0.05);
    // With an inactive dungeon nothing deals a board, so the test itself reports the deal as done.
    services->BoardDealt(); // the deal's part
}

// Returns -1 both when the controller has no fade material and when the material lacks the value,
// so -1 means there is no fade to read.
float LevelFixture::veilFade() const {
    return controller->loadingFadeMaterial ? controller->loadingFadeMaterial->getFloat("_FadeAmount", -1)
                                           : -1;
}

void LevelFixture::buildFloor() {
    startLevel();
    host.step(engine);
    // Proves that the build really blocked play; otherwise the wait below could pass without a
    // deal.
    ASSERT_FALSE(services->isCanMove()) << "the build blocks play at once";
    ASSERT_TRUE(stepUntilFree()) << "the board deal never gave play back";
}

// Fills in the whole panel first, then lets the test change it, and spawns it last, so the hero
// wakes with its final fields. The reference stays good after the spawn, because only ownership
// moves.
MainHero& LevelFixture::makeHero(const std::function<void(MainHero&)>& prepare) {
    auto root = std::make_unique<SceneObject>("Hero");
    MainHero& h = root->addComponent<MainHero>();
    h.heroLife = kHeroLife;
    h.heroMana = kHeroMana;
    h.heroHungry = kHeroHungry;
    h.heroFear = kHeroFear;
    h.manaForSkills = kManaForSkills;
    // One entry per hero type in each list, so the hero's type can index all four.
    for (int i = 0; i < kHeroTypeCount; ++i) {
        h.names.push_back("Localization.hero_" + std::to_string(i));
        h.heroDescription.push_back("Localization.hero_" + std::to_string(i) + "_desc");
        h.allHeroPortraits.push_back("Heroes/h" + std::to_string(i));
        h.skills.push_back(root->addChild("Skill" + std::to_string(i)));
    }
    h.services = services;
    h.relic = relicTemplate();
    h.allRelics = root->addChild("Relics");
    h.changeResolution = root->addChild("ChangeResolution");
    h.changeSpeed = root->addChild("ChangeSpeed");
    h.snakeObject = root->addChild("Panel");

    // These helpers add children to root through a reference, so they can be used only until root
    // is moved into the engine.
    auto text = [&](const char* name) { return Ref<Text>(&root->addChild(name)->addComponent<Text>()); };
    auto bar = [&](const char* name) { return Ref<Image>(&root->addChild(name)->addComponent<Image>()); };
    auto mark = [&](const char* name) { return root->addChild(name)->ref(); };
    h.nameHero = text("Name");
    h.currentLevel = text("Floor");
    h.goldTxt = text("Gold");
    SceneObject* crystalCounter = root->addChild("CrystalCounter");
    h.crystalTxt = &crystalCounter->addChild("Crystal")->addComponent<Text>();
    h.manaForSpellTxt = text("SkillCost");
    h.fearHeroTxt = text("FearText");
    h.hungryHeroTxt = text("HungryText");
    h.manaHeroTxt = text("ManaText");
    h.lifeHeroTxt = text("LifeText");
    h.armorHeroTxt = text("ArmorText");
    h.regenerationCountTxt = text("RegenerationText");
    h.fearHeroImg = bar("FearBar");
    h.hungryHeroImg = bar("HungryBar");
    h.manaHeroImg = bar("ManaBar");
    h.lifeHeroImg = bar("LifeBar");
    h.goldHeroImg = mark("GoldIcon");
    h.crystalHeroImg = mark("CrystalIcon");
    h.heroPortrait = bar("Portrait");
    h.armorImg = mark("ArmorMark");
    h.damageScreenEffect = bar("DamageFlash");
    // Red with an alpha of 0, so the flash starts out invisible.
    h.damageScreenEffect->color = Color{0.8f, 0, 0, 0};
    h.bloodLittle = mark("BloodLittle");
    h.bloodMany = mark("BloodMany");
    h.skillOff = mark("SkillOff");
    h.statusFear = mark("StatusFear");
    h.statusHungry = mark("StatusHungry");
    h.statusBlindness = mark("StatusBlindness");
    h.statusWeakness = mark("StatusWeakness");
    h.statusCurse = mark("StatusCurse");
    h.statusSilence = mark("StatusSilence");
    h.statusRegen = mark("StatusRegen");
    h.statusVFX = mark("StatusVFX");
    h.statusVFX->setActive(false);
    // After the defaults and before the spawn: here a test can replace a field and have the hero
    // wake with it.
    if (prepare) prepare(h);
    engine.spawn(std::move(root));
    // Set once the hero has been spawned, so during its own waking services and dungeon do not yet
    // lead to it.
    hero = &h;
    services->hero = &h;
    dungeon->mainHero = &h;
    return h;
}

MainHero& LevelFixture::startHero(const std::function<void(MainHero&)>& prepare) {
    MainHero& h = makeHero(prepare);
    // One frame lets the hero start, and the sounds of that start are then dropped.
    host.step(engine);
    host.clearSounds();
    return h;
}

Relic* LevelFixture::relicInBar(const MainHero& h, std::size_t i) const {
    // Null when the hero has no bar, when nothing stands at that index, or when the child is not a
    // relic. The index counts children as they hang there, including any marked for destruction.
    SceneObject* child = h.allRelics ? h.allRelics->child(i) : nullptr;
    return child ? child->getComponent<Relic>() : nullptr;
}

std::size_t LevelFixture::liveRelics(const MainHero& h) const {
    std::size_t n = 0;
    for (const auto& c : h.allRelics->children())
        n += !c->isBeingDestroyed();
    return n;
}

namespace {

// A card's tree as the templates build it, with plain pictures: the only pointer-catching graphic on
// the root (in world units here), the face with its sway, picture, name, value, attack and point
// markers, the back and the price badge.
std::unique_ptr<SceneObject> cardTree(CardType type, const std::string& name, int markers,
                                      const Ref<MainHero>& hero, const Ref<DungeonBehaviour>& dungeon,
                                      const Ref<LevelServices>& services) {
    auto root = std::make_unique<SceneObject>(name);
    root->tag = "Card";
    root->addComponent<Image>().size = {1.2f, 1.6f};
    SceneObject* face = root->addChild("Face");
    face->addComponent<CardAnimator>();
    Image& picture = face->addChild("Picture")->addComponent<Image>();
    // Must stay off here and on the back, or the picture would catch the pointer in place of the
    // root.
    picture.raycastTarget = false;
    picture.picture = "Template/picture";
    picture.size = {1, 1};
    Text& nameText = face->addChild("Name")->addComponent<Text>();
    nameText.text = "template name";
    SceneObject* back = root->addChild("Back");
    Image& backImage = back->addComponent<Image>();
    backImage.raycastTarget = false;
    backImage.picture = "Cards/back";
    SceneObject* price = root->addChild("Price");

    // Comes after the children, since the fields below point to them.
    Card& card = root->addComponent<Card>();
    card.cardType = type;
    card.hero = hero;
    card.dungeon = dungeon;
    card.services = services;
    card.backCard = back;
    card.goldObj = price;
    // The text sits on the badge object itself, so switching the badge off hides the price with
    // it.
    card.goldText = &price->addComponent<Text>();
    card.mainImage = &picture;
    card.mainName = &nameText;
    card.valueTxt = &face->addChild("Value")->addComponent<Text>();
    card.valueAttackTxt = &face->addChild("Attack")->addComponent<Text>();
    for (int i = 0; i < markers; ++i)
        card.allPoints.push_back(face->addChild("Point"));
    return root;
}

} // namespace

Card& LevelFixture::spawnCard(CardType type, SceneObject* parent, const std::function<void(Card&)>& prepare,
                              const std::string& name) {
    auto root = cardTree(type, name, made.cardMarkers, hero, dungeon, services);
    Card& card = *root->getComponent<Card>();
    // The changes go in before the spawn, so the card wakes with them. The reference taken above
    // stays valid when the tree is moved.
    if (prepare) prepare(card);
    engine.spawn(std::move(root), parent);
    return card;
}

Card& LevelFixture::makeCard(CardType type, Vec3 at, const std::function<void(Card&)>& prepare) {
    // The position is set first, so the test's own step can still overrule it.
    Card& card = spawnCard(type, board, [&](Card& c) {
        c.object().localPosition = at;
        if (prepare) prepare(c);
    });
    // The running deal would normally list the card; here it is entered by hand, after it has been
    // spawned. Enemies and bosses go into the enemy list too, as the dungeon keeps both.
    dungeon->allDeckCards.push_back(&card);
    if (type == CardType::enemy || type == CardType::boss) dungeon->allEnemies.push_back(&card);
    return card;
}

Card& LevelFixture::makeFoe(CardType type, EnemyType ability, int life, int attack, Vec3 at) {
    // The lambda copies its values. Five identical rows mean that any row from 0 to 4 gives the
    // same foe: with life 9 and attack 2, each one reads 9 and 2.
    return makeCard(type, at, [=](Card& c) {
        for (int i = 0; i < 5; ++i) {
            c.cardSprite.push_back("Enemies/e");
            c.cardValue.push_back(life);
            c.cardValueAttack.push_back(attack);
            c.cardEnemyType.push_back(ability);
            c.cardEnemyStatus.push_back(EnemyStatus::alive);
            c.cardEnemyCanEat.push_back(CanEatEnemy::yes);
            c.descriptionEnemy.push_back("Localization.enemy");
        }
    });
}

Card& LevelFixture::addHandCard(const std::string& name) {
    Card& card = spawnCard(
        CardType::food, handObject,
        [](Card& c) {
            // Marked as held and face up before the spawn, so the card never wakes as a face-down
            // board card.
            c.inHand = true;
            c.isShow = true;
        },
        name);
    // The card hangs from the hand itself, not from a slot, and its place in this list is what
    // handCard() counts by.
    dungeon->allHandCards.push_back(&card);
    return card;
}

Prefab LevelFixture::cardTemplate(CardType type, std::function<void(Card&)> tables) {
    return Prefab(std::string(toName(type)), [this, type, tables] {
        auto root = cardTree(type, "Card", made.cardMarkers, hero, dungeon, services);
        Card& card = *root->getComponent<Card>();
        card.value = 1;
        // Runs after the value of 1 is set, so a table step may replace it. The tree is only
        // returned here, and whoever uses the template spawns it.
        if (tables) tables(card);
        return root;
    });
}

} // namespace mk::test
