// The hero's skill on the real level, started as a player does: a press on the skill button of the
// hero panel, injected into the headless host; then the hero, the board and the saved keys read back.
#include "LevelFixture.h"
#include "engine/ui/Text.h"
#include "game/level/HeroSkill.h"
#include <functional>

namespace mk::test {
namespace {

class LevelSkill : public LevelFixture {
  public:
    // hero->skills is indexed by the hero type, so the answer follows the hero being played. It is
    // null when that slot is empty or has no Face child, which is why EveryHero asserts on it
    // before pressing.
    SceneObject* skillButton() const {
        SceneObject* button = hero->skills[std::size_t(hero->heroType)].get();
        return button ? button->findChild("Face") : nullptr;
    }
    void pressSkill() { tapAt(onScreen(*skillButton())); }
    // A board enemy with the numbers given that strikes for nothing, turned face-up by a tap.
    Ref<Card> shownEnemy(std::size_t which, int life, EnemyStatus status = EnemyStatus::alive,
                         CanEatEnemy edible = CanEatEnemy::yes) {
        Card* enemy = plainEnemy(life, 0, which);
        if (!enemy) return {};
        // Status and edibility are set while the card is still face-down, so whatever the opening
        // tap sets off already sees the final values.
        enemy->enemyStatus = status;
        enemy->canEatEnemy = edible;
        open(*enemy);
        return Ref<Card>(enemy);
    }
    // An empty Ref answers false, so this can be asked after the card is destroyed. The count must
    // be exactly 1, so a card listed twice fails as well.
    bool onBoard(const Ref<Card>& card) const {
        return card && std::count(dungeon->allEnemies.begin(), dungeon->allEnemies.end(), card) == 1;
    }
    HeroSkill& skill() const { return *hero->skill; }
};

// ---- each hero's skill through its button ----

struct SkillCase {
    const char* name;
    HeroType hero;
    // The flag that using this hero's skill writes to the store; EveryHero reads it back after the
    // skill.
    std::string_view key;
    // Arranges the board once the level is played; answers the enemies the check looks at.
    std::function<std::vector<Ref<Card>>(LevelSkill&)> arrange;
    // Runs straight after the press, while the skill may still be working, and steps time itself;
    // its waits add up.
    std::function<void(LevelSkill&, const std::vector<Ref<Card>>&)> check;
};

class EveryHero : public LevelSkill, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(EveryHero, PaysTheManaUsesTheSkillAndRecordsIt) {
    const SkillCase& c = GetParam();
    RunSetup run;
    run.hero = c.hero;
    run.stats.push_back({keys::CurArmor, 3});
    play(run);
    save(keys::VampireBiteCount, 5);
    // Calling an empty std::function throws, so the heroes without an arrangement get an empty
    // list instead.
    const std::vector<Ref<Card>> enemies = c.arrange ? c.arrange(*this) : std::vector<Ref<Card>>{};
    // A fatal assertion inside a helper or lambda leaves just that function, so the test has to
    // stop itself here.
    if (HasFatalFailure()) return;
    ASSERT_NE(skillButton(), nullptr);
    ASSERT_TRUE(skillButton()->activeInHierarchy()) << "the played hero's button is shown";
    const int mana = hero->curMana, cost = hero->manaForSpell;
    ASSERT_GE(mana, cost);
    // Drops the sounds of the arranging taps, so the check counts those of the skill.
    host.clearSounds();

    pressSkill();
    EXPECT_FALSE(skill().isSkillReady);
    c.check(*this, enemies);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(stepUntilFree());
    EXPECT_EQ(hero->curMana, mana - cost);
    EXPECT_EQ(saved(keys::CurMana), mana - cost);
    EXPECT_TRUE(store().readBool(c.key, false)) << c.key;
    EXPECT_EQ(saved(keys::AchiveWithoutSkill), 1);
    EXPECT_TRUE(reported("use_first_skill"));
    EXPECT_FALSE(reported("use_allHero_skill"));
    seconds(1.1);
    EXPECT_TRUE(skill().isSkillReady) << "ready again a second after the skill";
}

// With a null arrange and an empty check, a hero is tested just on what EveryHero asks of all of
// them: cost, saved flag, report and readiness.
const SkillCase kHeroes[] = {
    {"Knight", HeroType::knight, keys::SkillKnight,
     [](LevelSkill& f) {
         // The lives straddle the 3 armor given by EveryHero: 2 and 3 fall to the strike, 4 is
         // left with 1.
         return std::vector<Ref<Card>>{f.shownEnemy(0, 2, EnemyStatus::undead),
                                       f.shownEnemy(1, 3, EnemyStatus::undead),
                                       f.shownEnemy(2, 4, EnemyStatus::undead)};
     },
     [](LevelSkill& f, const std::vector<Ref<Card>>& undead) {
         const int life = f.hero->curLife;
         f.frames(1);
         EXPECT_EQ(f.hero->curLife, life + 3) << "he heals by his armor";
         EXPECT_EQ(f.timesPlayed("skillKnightStartSnd"), 1);
         // Time runs on from the press: at about 2.2 seconds the three marks have sounded and no
         // life is lost yet, and by about 2.5 the strike has landed.
         f.seconds(2.2);
         EXPECT_EQ(f.timesPlayed("skillKnightSnd"), 3);
         EXPECT_EQ(undead[0]->value, 2) << "nothing is struck before the last mark";
         EXPECT_FALSE(f.services->isCanMove());
         f.seconds(0.3);
         EXPECT_FALSE(f.onBoard(undead[0])) << "all struck together for his armor";
         EXPECT_FALSE(f.onBoard(undead[1]));
         ASSERT_TRUE(f.onBoard(undead[2]));
         EXPECT_EQ(undead[2]->value, 1);
         EXPECT_FALSE(f.reported("mass_damage")) << "two kills";
     }},
    {"Vampire", HeroType::vampire, keys::SkillVampire,
     [](LevelSkill& f) {
         // A bite of 5 kills the enemy with 4 life and leaves the other 9 - 5 = 4. Just the first
         // is edible, so one bite sounds although both are struck.
         return std::vector<Ref<Card>>{f.shownEnemy(0, 4),
                                       f.shownEnemy(1, 9, EnemyStatus::alive, CanEatEnemy::no)};
     },
     [](LevelSkill& f, const std::vector<Ref<Card>>& enemies) {
         const int life = f.hero->curLife, hunger = f.hero->curHungry;
         f.seconds(1.05);
         EXPECT_EQ(f.timesPlayed("skillVampireSnd"), 1) << "only the edible enemy is bitten";
         EXPECT_FALSE(f.onBoard(enemies[0])) << "both struck for the bite's 5";
         ASSERT_TRUE(f.onBoard(enemies[1]));
         EXPECT_EQ(enemies[1]->value, 4);
         // The saved 5 becomes 5 / 2 = 2, with the half dropped, and the counter text shows the
         // same number.
         EXPECT_EQ(f.saved(keys::VampireBiteCount), 2) << "the bite halves";
         EXPECT_EQ(f.controller->vampireBiteCount->text, "+2");
         EXPECT_EQ(f.hero->curHungry, hunger + 1) << "fed on one";
         EXPECT_EQ(f.hero->curLife, life + 1 + 1) << "a life for the kill, and the relic's for it";
     }},
    {"Mage", HeroType::mage, keys::SkillMage, nullptr, [](LevelSkill&, const std::vector<Ref<Card>>&) {}},
    {"Assassin", HeroType::assassin, keys::SkillAssassin, nullptr,
     [](LevelSkill&, const std::vector<Ref<Card>>&) {}},
    {"Necromancer", HeroType::necromancer, keys::SkillNecromancer, nullptr,
     [](LevelSkill&, const std::vector<Ref<Card>>&) {}},
    {"Barbarian", HeroType::barbarian, keys::SkillBarbarian, nullptr,
     [](LevelSkill& f, const std::vector<Ref<Card>>&) {
         f.frames(2);
         EXPECT_TRUE(f.services->isCanMove()) << "a skill that acts on nothing gives play back at once";
     }},
};

INSTANTIATE_TEST_SUITE_P(LevelSkill, EveryHero, ::testing::ValuesIn(kHeroes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- refusals and repeats ----

TEST_F(LevelSkill, WithoutEnoughManaTheSkillIsRefusedAndCanBeTriedAgainAtOnce) {
    RunSetup run;
    run.stats.push_back({keys::CurMana, 4}); // the knight's skill costs 5
    play(run);
    ASSERT_EQ(hero->manaForSpell, 5);

    pressSkill();
    frames(1);
    EXPECT_EQ(services->information->text, localized("Localization.informNotEnoughMana"));
    EXPECT_EQ(services->information->color, services->attentionColor);
    EXPECT_EQ(timesPlayed("notSnd"), 1);
    EXPECT_TRUE(skill().isSkillReady);
    EXPECT_TRUE(services->isCanMove());
    EXPECT_EQ(hero->curMana, 4);
    EXPECT_EQ(saved(keys::CurMana), 4);
    EXPECT_EQ(saved(keys::AchiveWithoutSkill), 0);
    EXPECT_FALSE(store().readBool(keys::SkillKnight, false));
    EXPECT_FALSE(reported("use_first_skill"));

    // isSkillReady stayed true, so the second press reaches the mana check again; a press on a
    // skill that is not ready makes no sound, as the next test shows.
    pressSkill();
    frames(1);
    EXPECT_EQ(timesPlayed("notSnd"), 2) << "refused again, not ignored";
}

TEST_F(LevelSkill, TwoQuickPressesStartOneSkill) {
    RunSetup run;
    run.hero = HeroType::mage; // costs 3 of the 5 mana
    play(run);
    pressSkill();
    // This press comes before the skill is ready again and is dropped: 5 - 3 = 2 mana, and no
    // refusal. The wait of 1.5 seconds outlasts the recovery, so the third press is judged on
    // mana, 2 against 3, and makes the one warning sound.
    pressSkill();
    seconds(1.5);
    EXPECT_EQ(hero->curMana, 2);
    pressSkill();
    seconds(1.5);
    EXPECT_EQ(hero->curMana, 2) << "then too little for a second";
    EXPECT_EQ(timesPlayed("notSnd"), 1);
}

TEST_F(LevelSkill, ASilencedHerosButtonIsCoveredButTheRelicStillUsesTheSkill) {
    RunSetup run;
    run.relics = {5, 20}; // relic_automatSkillAfterShowCard: every third counted play
    run.stats.push_back({keys::IsSilence, 1});
    run.hand = {{CardType::food, 2, 0}};
    play(run);
    ASSERT_TRUE(hero->skillOff->activeInHierarchy());

    pressSkill();
    seconds(1.5);
    EXPECT_EQ(hero->curMana, 5) << "the cover takes the press";
    EXPECT_FALSE(store().readBool(keys::SkillKnight, false));

    // Two plays are already counted, so tapping the food makes the third, the one the relic
    // answers.
    save(keys::CountPlayCard, 2);
    tap(*handCard(0));
    ASSERT_TRUE(stepUntilFree());
    seconds(1.5);
    EXPECT_TRUE(store().readBool(keys::SkillKnight, false)) << "the third play uses the skill";
    EXPECT_EQ(hero->curMana, 5) << "free of mana";
    EXPECT_EQ(saved(keys::AchiveWithoutSkill), 1);
}

// ---- the skill achievements ----

TEST_F(LevelSkill, AKnightSmitingThreeUndeadToDeathIsMassDamage) {
    RunSetup run;
    run.stats.push_back({keys::CurArmor, 5});
    play(run);
    // Five armor is at least the life of each: 5, 1 and 3. One kill more than the two of the
    // knight's case is what brings the report.
    const std::vector<Ref<Card>> undead{shownEnemy(0, 5, EnemyStatus::undead),
                                        shownEnemy(1, 1, EnemyStatus::undead),
                                        shownEnemy(2, 3, EnemyStatus::undead)};
    pressSkill();
    seconds(2.6);
    for (const Ref<Card>& enemy : undead)
        EXPECT_FALSE(onBoard(enemy));
    EXPECT_TRUE(reported("mass_damage"));
}

TEST_F(LevelSkill, TheSixthHerosSkillCompletesTheCollection) {
    RunSetup run;
    run.hero = HeroType::barbarian;
    play(run);
    // Five flags are written straight to the store, leaving the barbarian's; his press sets the
    // sixth and the report follows.
    for (std::string_view key : {keys::SkillKnight, keys::SkillVampire, keys::SkillMage, keys::SkillAssassin,
                                 keys::SkillNecromancer})
        store().writeBool(key, true);
    pressSkill();
    seconds(0.2);
    EXPECT_TRUE(reported("use_allHero_skill"));
}

} // namespace
} // namespace mk::test
