/*
 * Builds a small level scene around one hero, so that a test can drive the hero and read the
 * result from its fields, its panel and the save store. The constructor installs a test language
 * and then spawns the services that the hero and the play controller share. A test first saves the
 * keys it needs, then calls startHero, which builds the panel through makeHero and runs one frame,
 * because the level start reads the store in that frame. The engine owns the spawned objects; the
 * members here are only pointers to them.
 */
#pragma once
// A hand-built hero panel for the hero and relic tests: a MainHero whose texts, bars, marks and relic
// bar are small objects made here, the play controller with its information line and result window,
// a level that only holds its lists (its object stays inactive, so its own hooks never run), a sound
// manager and the achievements object, on the headless host with a fresh data folder and the save
// store started on it.
#include "LevelFixture.h"
#include "backends/headless/HeadlessHost.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/store/StoreTestSupport.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/support/AchievementLog.h"
#include "game/support/SaveKeys.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"
#include "game/support/SupportFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mk {

// The tests' way to the hero's private rules.
struct MainHeroTestAccess {
    // A static forwarder, so tests can call the private method without being friends themselves.
    // MainHero has to name this struct as a friend.
    static void RedistributeStats(MainHero& hero) { hero.RedistributeStats(); }
};

namespace test {

// The hero tables of the fixture, by HeroType number (knight, vampire, mage, assassin, necromancer,
// barbarian).
inline const std::vector<int> kHeroLife{16, 13, 12, 13, 14, 20};
// The five tables are read with the same index, so their entries must stay in step. Number 2, the
// mage, has life 12, mana 16, hunger 14, fear 10 and a skill cost of 3.
inline const std::vector<int> kHeroMana{8, 8, 16, 8, 10, 5};
inline const std::vector<int> kHeroHungry{14, 15, 14, 15, 12, 16};
inline const std::vector<int> kHeroFear{8, 6, 10, 8, 14, 5};
inline const std::vector<int> kManaForSkills{5, 4, 3, 4, 5, 5};

// The relic template's counter periods: relic 11 counts 5 plays, 15 counts 7, the rest none.
inline std::vector<int> relicPeriods() {
    std::vector<int> periods(kRelicTypeCount, 0);
    periods[11] = 5;
    periods[15] = 7;
    return periods;
}

inline Prefab relicTemplate() {
    // The function builds a whole new object tree when it is run, so relics made from the template
    // share no image, text or list.
    return Prefab("Relic", [] {
        auto root = std::make_unique<SceneObject>("Relic");
        root->addComponent<Image>();
        Relic& relic = root->addComponent<Relic>();
        relic.curImage = &root->addChild("Picture")->addComponent<Image>();
        relic.curPlayedCardTxt = &root->addChild("Counter")->addComponent<Text>();
        // The three lists are indexed by relic number and must be equally long. Relic 3 gets the
        // name key "Localization.relic_3", which the fixture's language turns into "Relic3", and
        // the picture "Relics/r3".
        for (int t = 0; t < kRelicTypeCount; ++t) {
            relic.relicName.push_back("Localization.relic_" + std::to_string(t));
            relic.relicDescription.push_back("Localization.relic_" + std::to_string(t) + "_desc");
            relic.relicImage.push_back("Relics/r" + std::to_string(t));
        }
        relic.relicCountPlayedCard = relicPeriods();
        return root;
    });
}

class HeroTest : public LevelTestBase {
  protected:
    // The texts are installed before makeServices spawns the first object, so nothing in the scene
    // can look up a text too early.
    HeroTest() : LevelTestBase(20240611) {

        // Kept for the destructor. The language is switched for more than this fixture, and later
        // tests would otherwise go on with the texts made here.
        previousLanguage = localization().currentLanguage();
        LocalizationTable::Texts texts{{"Localization.level", "Floor"},
                                       {"Localization.boss", "Boss"},
                                       {"Localization.result_lose", "Fallen"},
                                       {"Localization.result_win", "Victory"},
                                       {"Localization.bite", "Bite for {0}"}};
        // The texts carry their number, so a check can tell which entry was picked: hero 2 is
        // named "Hero2" and described by "About hero 2".
        for (int h = 0; h < kHeroTypeCount; ++h) {
            texts["Localization.hero_" + std::to_string(h)] = "Hero" + std::to_string(h);
            texts["Localization.hero_" + std::to_string(h) + "_desc"] = "About hero " + std::to_string(h);
        }
        for (int t = 0; t < kRelicTypeCount; ++t) {
            texts["Localization.relic_" + std::to_string(t)] = "Relic" + std::to_string(t);
            texts["Localization.relic_" + std::to_string(t) + "_desc"] = "does " + std::to_string(t);
        }
        localization().setLanguage("Heroish", texts);
        localization().setCurrentLanguage("Heroish");

        makeServices();
    }
    ~HeroTest() override { localization().setCurrentLanguage(previousLanguage); }

    // ---- save store ----
    // The relics carried, in slot order, as the run start and the relic rewards store them.
    void carry(const std::vector<int>& relics) {
        // carry({12, 3}) stores the count 2, "12" in slot 0 and "3" in slot 1. A shorter list
        // stored later leaves the old higher slots in place, and the count is what shuts them out.
        save(keys::RelicCount, int(relics.size()));
        for (std::size_t i = 0; i < relics.size(); ++i)
            SaveStore::shared().writeString(keys::relicSlot(int(i)), std::to_string(relics[i]));
    }
    // Names of the clips played since the last clear.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& s : host.sounds())
            names.push_back(s.clip);
        return names;
    }

    // ---- the scene ----
    void makeServices() {
        auto held = std::make_unique<SceneObject>("Held");
        // This has to come before the spawn, since the level must not be live even for a moment.
        held->setActive(false);
        level = &held->addComponent<DungeonBehaviour>();
        engine.spawn(std::move(held));

        // The controller runs: its results sequence is what a death opens.
        auto play = std::make_unique<SceneObject>("MoveByFinger");
        // The plain pointers stay good after the std::move below, because moving a unique_ptr
        // hands over ownership and leaves the object where it is.
        services = &play->addComponent<LevelServices>();
        controller = &play->addComponent<MoveByFinger>();
        controller->dungeon = level;
        controller->services = services;
        services->dungeon = level;
        // The controller is seen here through its LevelRules side. The anchor passed along ties
        // this Ref to the life of the controller itself.
        services->rules = Ref<LevelRules>(controller, controller->anchor());
        level->services = services;
        services->informColor = Color{0.9f, 0.9f, 0.9f, 1};
        services->attentionColor = Color{1, 0.2f, 0.2f, 1};
        services->information = &play->addChild("Information")->addComponent<Text>();
        SceneObject* veil = play->addChild("Veil");
        // The veil and the result window start hidden, so a test that finds one of them active
        // knows that the controller opened it.
        veil->setActive(false);
        controller->loading = &veil->addComponent<Image>();
        controller->materialLoading = std::make_shared<Material>("dissolve");
        controller->windowResult = play->addChild("WindowResult");
        controller->windowResult->setActive(false);
        controller->resultTxt = &controller->windowResult->addChild("Title")->addComponent<Text>();
        controller->newHeroPortrait = controller->windowResult->addChild("NewHero");
        services->clips.hungrySnd = makeClip("hungry", 0.4f);
        services->clips.enemyAttackSnd = makeClip("enemyAttack", 0.2f);
        services->clips.deathSnd = makeClip("death", 0.5f);
        services->clips.gameOverSnd = makeClip("gameOver", 1.0f);
        services->clips.notSnd = makeClip("not", 0.1f);
        engine.spawn(std::move(play));

        auto soundObject = std::make_unique<SceneObject>("Services");
        SoundManager& sound = soundObject->addComponent<SoundManager>();
        sound.audioTemplate = soundTemplate();
        services->soundManager = &sound;
        engine.spawn(std::move(soundObject));

        auto ids = std::make_unique<SceneObject>("SteamAchivements");
        services->achivements = &ids->addComponent<SteamAchivements>();
        engine.spawn(std::move(ids));

        auto music = std::make_unique<SceneObject>("MainMusic");
        music->addComponent<AudioSource>();
        musicSource = music->getComponent<AudioSource>();
        engine.spawn(std::move(music));
    }

    // The hero panel as the level's hero is built; `prepare` plays the scene's part before it goes live.
    MainHero& makeHero(const std::function<void(MainHero&)>& prepare = {}) {
        auto root = std::make_unique<SceneObject>("Hero");
        MainHero& h = root->addComponent<MainHero>();
        h.heroLife = kHeroLife;
        h.heroMana = kHeroMana;
        h.heroHungry = kHeroHungry;
        h.heroFear = kHeroFear;
        h.manaForSkills = kManaForSkills;
        // Names, descriptions, portraits and skill buttons are filled in one loop, so index i
        // means the same hero in each list.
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

        // These helpers add a named child to the panel and return a reference to its text, its
        // image or the bare object. They use root by reference, so they must not be called after
        // root is moved into the engine below.
        auto text = [&](const char* name) { return Ref<Text>(&root->addChild(name)->addComponent<Text>()); };
        auto bar = [&](const char* name) { return Ref<Image>(&root->addChild(name)->addComponent<Image>()); };
        auto mark = [&](const char* name) { return root->addChild(name)->ref(); };
        h.nameHero = text("Name");
        h.currentLevel = text("Floor");
        h.goldTxt = text("Gold");
        // The crystal text sits one level deeper than the others. The hero hides the counter by
        // switching off the text's parent, and with the text directly under the root that would
        // hide the whole hero.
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
        // The last component is 0, so the flash starts fully transparent and a damage effect has
        // to raise it to be seen.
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
        // The other marks are left as they were created. This one starts hidden, so finding it
        // active means a status switched it on.
        h.statusVFX->setActive(false);
        // Runs after the defaults are in place, so a test can replace a table entry, a size or a
        // position before the level start reads it. An empty function is skipped.
        if (prepare) prepare(h);
        engine.spawn(std::move(root));
        heroRef = &h;
        // Set before the hero's first frame, as startHero steps the engine only after this method
        // has returned.
        services->hero = &h;
        return h;
    }

    // A hero whose level start has run (its first frame).
    MainHero& startHero(const std::function<void(MainHero&)>& prepare = {}) {
        MainHero& h = makeHero(prepare);
        host.step(engine);
        // Drops the sounds of the level start, so played() lists only what the test itself causes.
        // A test about the start's own sounds has to call makeHero and step the host itself.
        host.clearSounds();
        return h;
    }

    // A hand card of the level's hand list.
    Card& addHandCard(const std::string& name) {
        auto root = std::make_unique<SceneObject>(name);
        root->tag = "Card";
        root->addChild("Face");
        Card& card = root->addComponent<Card>();
        card.cardType = CardType::food;
        card.inHand = true;
        card.isShow = true;
        card.valueTxt = &root->addChild("Value")->addComponent<Text>();
        engine.spawn(std::move(root));
        // The level object is inactive and fills no list by itself, so the card is entered by
        // hand. The list order is the order of the calls.
        level->allHandCards.push_back(&card);
        return card;
    }

    // Returns null when the bar is not set, has no child at i, or the child carries no Relic.
    // Children waiting for deletion still take up an index, so run a frame after a reload before
    // using this.
    Relic* relicInBar(const MainHero& h, std::size_t i) const {
        SceneObject* child = h.allRelics ? h.allRelics->child(i) : nullptr;
        return child ? child->getComponent<Relic>() : nullptr;
    }
    // Leaves out relics already marked for deletion, so the number is right even in the frame of a
    // reload. The bar must be set.
    std::size_t liveRelics(const MainHero& h) const {
        std::size_t n = 0;
        for (const auto& c : h.allRelics->children())
            n += !c->isBeingDestroyed();
        return n;
    }

    LevelServices* services = nullptr;
    MoveByFinger* controller = nullptr;
    DungeonBehaviour* level = nullptr;
    AudioSource* musicSource = nullptr;
    // A Ref instead of a plain pointer, so a test can still ask about the hero after its object
    // has been deleted.
    Ref<MainHero> heroRef;
    std::string previousLanguage;
};

} // namespace test
} // namespace mk
