/*
 * Builds a small playable level by hand, so that tests can drive the play controller frame by
 * frame without loading a scene. The constructor makes the objects, and wire ties controller,
 * services, hero and dungeon together before the controller is spawned, since spawning wakes it. A
 * test then calls beginPlay, adds cards with makeCard or makeFoe, steps a frame for their set-up,
 * and after that acts and lets time run. The engine owns the spawned objects; the members are
 * plain pointers to them and hold good only while the scene lives.
 */
#pragma once
// The play controller on a headless engine with the few level objects it touches: the hero and the
// level only holding their fields (their object stays inactive, so their own hooks never run), a sound
// manager, the achievements object, the veil, the information line, the result and question windows,
// and board cards made like the card templates make them.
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
#include "game/level/CardAnimator.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"
#include "game/support/SupportFixture.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace mk::test {

class MoveByFingerFixture : public LevelTestBase {
  protected:
    MoveByFingerFixture() : LevelTestBase(20240607, "MoveByFingerTest.txt") {
        // The localization is shared beyond this fixture, so the language in use is remembered
        // here and put back by the destructor. The words of Fingerish differ from key to key,
        // which lets a test tell which key filled which text.
        previousLanguage = localization().currentLanguage();
        localization().setLanguage("Fingerish", {{"Localization.result_win", "Victory"},
                                                 {"Localization.result_lose", "Defeat"},
                                                 {"Localization.result_time", "Time"},
                                                 {"Localization.result_card", "Cards"},
                                                 {"Localization.result_damage", "Damage"},
                                                 {"Localization.result_enemy", "Slain"},
                                                 {"Localization.result_food", "Food"},
                                                 {"Localization.result_destroyed", "Burnt"}});
        localization().setCurrentLanguage("Fingerish");

        auto held = std::make_unique<SceneObject>("Held");
        held->setActive(false);
        hero = &held->addComponent<MainHero>();
        dungeon = &held->addComponent<DungeonBehaviour>();
        engine.spawn(std::move(held));
        // Set by hand because no hook of the hero runs to fill them. Tests count on the 10: an
        // unarmored strike of 3 leaves 7.
        hero->maxLife = hero->curLife = 10;
        hero->maxMana = hero->curMana = 10;
        hero->maxHungry = hero->curHungry = 10;
        hero->maxFear = 10;

        auto sound = std::make_unique<SceneObject>("SoundManager");
        soundManager = &sound->addComponent<SoundManager>();
        soundManager->audioTemplate = soundTemplate();
        engine.spawn(std::move(sound));
        auto ids = std::make_unique<SceneObject>("SteamAchivements");
        ids->addComponent<SteamAchivements>();
        engine.spawn(std::move(ids));

        canvas = engine.spawn(std::make_unique<SceneObject>("Canvas"));
        board = canvas->addChild("Board");
        dungeon->canvas = canvas;

        SceneObject* ui = canvas->addChild("UI");
        information = &ui->addChild("Information")->addComponent<Text>();
        biteCount = &ui->addChild("BiteCount")->addComponent<Text>();
        btnClose = ui->addChild("Close");
        btnClose->setActive(false);
        windowResult = ui->addChild("Result");
        windowResult->setActive(false);
        for (Text** text : {&resultTxt, &resultTime, &resultCards, &resultDamage, &resultKilled, &resultFood,
                            &resultDestroyed})
            *text = &windowResult->addChild("Line")->addComponent<Text>();
        portrait = windowResult->addChild("NewHero");
        windowIsExit = ui->addChild("LeaveQuestion");
        windowIsExit->setActive(false);
        SceneObject* veilObject = ui->addChild("Veil");
        veilObject->setActive(false);
        veil = &veilObject->addComponent<Image>();
        veilMaterial = std::make_shared<Material>("dissolve");
        // A starting value apart from the 0.85 that the veil tests expect, so that figure has to
        // come from the controller.
        veilMaterial->setFloat("_FadeAmount", 0.5f);

        auto servicesObject = std::make_unique<SceneObject>("LevelServices");
        // Spawned with its fields still unset; wire fills them a few lines on, before a frame has
        // run.
        services = &servicesObject->addComponent<LevelServices>();
        engine.spawn(std::move(servicesObject));

        auto controllerObject = std::make_unique<SceneObject>("MoveByFinger");
        controller = &controllerObject->addComponent<MoveByFinger>();
        wire(*controller);
        engine.spawn(std::move(controllerObject)); // wakes now; starts on the first frame
    }
    ~MoveByFingerFixture() override { localization().setCurrentLanguage(previousLanguage); }

    void wire(MoveByFinger& c) {
        c.dungeon = dungeon;
        c.hero = hero;
        c.services = services;
        services->hero = hero;
        services->dungeon = dungeon;
        // The controller is itself the LevelRules of this level. The Ref is built from its pointer
        // together with its own anchor, so the services refer to the controller through that base
        // type.
        services->rules = Ref<LevelRules>(&c, c.anchor());
        services->information = information;
        services->attentionColor = {1, 0, 0, 1};
        services->informColor = {1, 1, 1, 1};
        services->soundManager = soundManager;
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
        // Tests count sounds by these names, as in timesPlayed("rotate"), so each clip has a name
        // of its own, and a rename here has to be made there too.
        services->clips.notSnd = makeClip("not", 0.1f);
        services->clips.miasmSnd = makeClip("miasm", 0.1f);
        services->clips.rotateCardSnd = makeClip("rotate", 0.1f);
        services->clips.enemyAttackSnd = makeClip("enemyAttack", 0.1f);
        services->clips.deathSnd = makeClip("death", 0.1f);
        services->clips.gameOverSnd = makeClip("gameOver", 0.1f);
        services->clips.destroyCardSnd = makeClip("destroy", 0.1f);
        services->clips.dragCardSnd = makeClip("drag", 0.1f);
        services->clips.hungrySnd = makeClip("hungry", 0.1f);
        services->clips.bombSnd = makeClip("bomb", 0.1f);
        services->clips.trapSnd = makeClip("trap", 0.1f);
        services->clips.emptyCardSnd = makeClip("empty", 0.1f);
        // The links back: hero and dungeon sit on the inactive object, so nothing but these lines
        // connects them to the services.
        hero->services = services;
        dungeon->services = services;
        dungeon->mainHero = hero;
    }

    // The controller's first frame: its level start.
    void begin() { host.step(engine); }
    // Started, the veil gone and the board dealt: play is free.
    void beginPlay() {
        begin();
        // The wait outlasts the opening veil, which runs for 10 times timeMove. The pace is read
        // from the services, so a changed timeMove needs no change here. No deal runs in this
        // level, so the report it would end with is made by hand.
        host.stepSeconds(engine, 0.1 + 10 * services->timeMove + 0.05);
        services->BoardDealt(); // the deal's part
    }

    int played(const std::string& clip) const { return timesPlayed(clip); }
    float veilFade() const {
        // Reads the material the controller itself holds, not the veilMaterial that was wired in.
        // Both a missing material and a missing parameter give -1, a value outside the 0 to 0.85
        // through which the veil moves.
        return controller->loadingFadeMaterial ? controller->loadingFadeMaterial->getFloat("_FadeAmount", -1)
                                               : -1;
    }

    // A board card as its template makes it, at world position `at`; its first frame has not run yet.
    Card& makeCard(CardType type, Vec3 at = {}, const std::function<void(Card&)>& prepare = {}) {
        auto root = std::make_unique<SceneObject>("Card");
        root->tag = "Card";
        root->localPosition = at;
        root->addComponent<Image>().size = {1.2f, 1.6f}; // the hit area, in world units here
        SceneObject* face = root->addChild("Face");
        face->addComponent<CardAnimator>();
        Image& picture = face->addChild("Picture")->addComponent<Image>();
        // Picture and back take no pointer hits, so a raycast on the card finds the root, the
        // object that carries Card.
        picture.raycastTarget = false;
        // Cards of one type share this name, so a test that looks for a drawn card has to compare
        // its place as well.
        picture.picture = "Cards/" + std::to_string(int(type));
        picture.size = {1, 1};
        SceneObject* back = root->addChild("Back");
        Image& backImage = back->addComponent<Image>();
        backImage.raycastTarget = false;
        backImage.picture = "Cards/back";
        Card& card = root->addComponent<Card>();
        card.cardType = type;
        card.hero = hero;
        card.dungeon = dungeon;
        card.services = services;
        card.backCard = back;
        card.mainImage = &picture;
        card.valueTxt = &face->addChild("Value")->addComponent<Text>();
        card.valueAttackTxt = &face->addChild("Attack")->addComponent<Text>();
        card.allPoints.push_back(face->addChild("Point"));
        // Runs before the spawn, so the tables and flags it sets are there when the card wakes and
        // when its set-up runs in the first frame.
        if (prepare) prepare(card);
        engine.spawn(std::move(root), board);
        dungeon->allDeckCards.push_back(&card);
        // Decided by the type argument, not by what prepare may have put into the card. The order
        // of these pushes is the order of the strikes in an enemy turn.
        if (type == CardType::enemy || type == CardType::boss) dungeon->allEnemies.push_back(&card);
        return card;
    }
    // An enemy or boss whose tables hold one identity only, so its set-up always rolls that.
    Card& makeFoe(CardType type, EnemyType ability, int life, int attack, Vec3 at = {}) {
        return makeCard(type, at, [=](Card& c) {
            // Entry i of each table belongs to one identity, so every pass adds one entry to all
            // seven and keeps them equally long. With five equal rows the roll's index does not
            // matter: makeFoe(CardType::enemy, EnemyType::none, 5, 3) has life 5 and attack 3 in
            // each.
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

    std::string previousLanguage;
    MainHero* hero = nullptr;
    DungeonBehaviour* dungeon = nullptr;
    SoundManager* soundManager = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* board = nullptr;
    Text* information = nullptr;
    Text* biteCount = nullptr;
    SceneObject* btnClose = nullptr;
    SceneObject* windowResult = nullptr;
    SceneObject* windowIsExit = nullptr;
    SceneObject* portrait = nullptr;
    Text *resultTxt = nullptr, *resultTime = nullptr, *resultCards = nullptr, *resultDamage = nullptr,
         *resultKilled = nullptr, *resultFood = nullptr, *resultDestroyed = nullptr;
    Image* veil = nullptr;
    MaterialPtr veilMaterial;
    LevelServices* services = nullptr;
    MoveByFinger* controller = nullptr;
};

} // namespace mk::test
