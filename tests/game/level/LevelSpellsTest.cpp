// Casting spells as a player does, on the real level: hero spells tapped in the hand, targeted spells
// dragged onto a card, through pointer input injected into the headless host; then the hero, the
// cards and the saved keys read back.
#include "LevelFixture.h"
#include "engine/ui/Image.h"
#include "game/level/Spells.h"
#include <functional>

namespace mk::test {
namespace {

class LevelSpells : public LevelFixture {
  public:
    // A board enemy that only fights with the numbers given, turned face-up by a tap.
    Ref<Card> shownEnemy(int life, int attack, std::size_t which = 0) {
        Card* enemy = plainEnemy(life, attack, which);
        if (!enemy) return {};
        open(*enemy);
        return Ref<Card>(enemy);
    }
    // Every board enemy strikes for nothing and has no ability, so a test's numbers stay its own.
    void pacifyEnemies() {
        // Goes through the enemies listed at the time of the call, so it belongs after play and
        // before the cast that turns them up.
        for (const Ref<Card>& enemy : dungeon->allEnemies) {
            enemy->enemyType = EnemyType::none;
            enemy->valueAttack = 0;
        }
    }
    // Leaves out empty places and cards already on their way to destruction. The pointers are
    // bare, so ask again after stepping time rather than keeping a list.
    std::vector<Card*> faceDown() const {
        std::vector<Card*> found;
        for (const Ref<Card>& c : dungeon->allDeckCards)
            if (c && !c->isShow && !c->object().isBeingDestroyed()) found.push_back(c.get());
        return found;
    }
    // Compares addresses without reading the card, so a card already destroyed may be asked about.
    bool inHand(const Card* card) const {
        return std::any_of(dungeon->allHandCards.begin(), dungeon->allHandCards.end(),
                           [&](const Ref<Card>& c) { return c.get() == card; });
    }
    // Plays out whatever the cast started: flights, removals, the torch's glow, enemy turns.
    void settle() {
        // The assertions end just this helper, not the test that called it. Play is waited for
        // twice because the fixed wait can itself bring on something that blocks play again, and
        // callers read their results right after this.
        ASSERT_TRUE(stepUntilFree()) << "play came back after the spell";
        seconds(3.2);
        ASSERT_TRUE(stepUntilFree());
    }
};

// What the hero held just before the cast.
struct Before {
    // Field order matters: the test fills this by position, five values from the hero and
    // foodEaten from the saved count.
    int life, mana, hunger, fear, armor, foodEaten;
};

// The two drags differ in where the target comes from: an enemy is answered by arrange, a hand
// card is taken from place 1 once the level is played.
enum class Cast { tap, dragOntoEnemy, dragOntoHandCard };

struct SpellCase {
    const char* name;
    SpellType kind;
    Cast cast;
    const char* sound; // the spell's own sound; none for sacrifice, whose damage sounds instead
    // Plays the level and makes the board the spell needs; answers the target of a dragged spell.
    std::function<Ref<Card>(LevelSpells&, const RunSetup&)> arrange;
    // Called right after the cast, with the spell still at work. The Ref is empty for tapped
    // spells and may empty during the check when the target is destroyed.
    std::function<void(LevelSpells&, const Before&, const Ref<Card>&)> check;
    HeroType hero = HeroType::knight;
};

// The opacity of a card's back against its full opacity.
float backOpacity(const Card& card) {
    // Answers -1 when the card has no back, no Cloth child or no Image on it.
    const SceneObject* cloth = card.backCard ? card.backCard->findChild("Cloth") : nullptr;
    const Image* image = cloth ? cloth->getComponent<Image>() : nullptr;
    return image ? image->color.a : -1;
}

// Takes the place of a null arrange, so that the test can call one function either way.
Ref<Card> justPlay(LevelSpells& f, const RunSetup& run) {
    f.play(run);
    return {};
}

class EverySpell : public LevelSpells, public ::testing::WithParamInterface<SpellCase> {};

TEST_P(EverySpell, TakesEffectCountsAsPlayedAndIsRecorded) {
    const SpellCase& c = GetParam();
    RunSetup run;
    run.hero = c.hero;
    run.stats.push_back({keys::CurArmor, 2});
    // The last number is the spell's points. With one, a single cast uses the card up, which the
    // test relies on when it expects spellRef to be empty.
    run.hand = {{CardType::spell, int(c.kind), 1}};
    if (c.cast == Cast::dragOntoHandCard) run.hand.push_back({CardType::food, 3, 0});
    Ref<Card> target = (c.arrange ? c.arrange : justPlay)(*this, run);
    if (HasFatalFailure()) return;
    Card* spell = handCard(0);
    ASSERT_NE(spell, nullptr);
    ASSERT_EQ(spell->cardType, CardType::spell);
    ASSERT_EQ(spell->spellType, c.kind);
    ASSERT_EQ(spell->useByClick, c.cast == Cast::tap) << "only hero spells are tapped";
    // Turns false once the card is destroyed, which the bare pointer could not tell.
    const Ref<Card> spellRef(spell);
    host.clearSounds();
    const Before before{hero->curLife, hero->curMana,  hero->curHungry,
                        hero->curFear, hero->curArmor, saved(keys::TrovFoodEaten)};
    const int played = saved(keys::CountPlayCard), trov = saved(keys::TrovPlayedCard);
    // If the flag were set already, reading true after the cast would prove nothing.
    ASSERT_FALSE(store().readBool(Spells::SpellKey(c.kind), false));

    switch (c.cast) {
    case Cast::tap:
        tap(*spell);
        break;
    case Cast::dragOntoEnemy:
        ASSERT_TRUE(target);
        drag(*spell, target->object());
        break;
    case Cast::dragOntoHandCard:
        target = Ref<Card>(handCard(1));
        ASSERT_TRUE(target);
        drag(*spell, target->object());
        break;
    }
    EXPECT_FALSE(services->isCanMove()) << "a spell blocks play while it works";
    c.check(*this, before, target);
    if (HasFatalFailure()) return;
    // The play count, the records and the removal of the spell card are read after everything has
    // run out, since the checks stop at different moments of their spells.
    settle();

    EXPECT_TRUE(store().readBool(Spells::SpellKey(c.kind), false)) << "recorded for good";
    EXPECT_EQ(saved(keys::CountPlayCard), played + 1) << "the after-spell step counts the spell as played";
    EXPECT_EQ(saved(keys::TrovPlayedCard), trov + 1);
    EXPECT_EQ(saved(keys::AchiveWithoutSpells), c.cast == Cast::tap ? 1 : 0);
    EXPECT_FALSE(spellRef) << "the spell's one point is used up";
    if (c.sound) {
        EXPECT_EQ(timesPlayed(c.sound), 1) << c.sound;
    }
    EXPECT_FALSE(reported("mages_guild"));
}

// One face-up enemy of the arrangement's numbers.
Ref<Card> oneEnemy(LevelSpells& f, const RunSetup& run, int life, int attack) {
    f.play(run);
    // The enemy is opened before the hero's numbers are taken into Before, so what the opening
    // costs stays out of the check.
    return f.shownEnemy(life, attack);
}

// A null arrange means the plain level will do. Waits inside a check add up, counted from the
// cast.
const SpellCase kSpells[] = {
    {"Scout", SpellType::scout, Cast::tap, "scoutSnd",
     [](LevelSpells& f, const RunSetup& run) {
         f.play(run);
         // Scout turns up enemies too; with their attacks and abilities gone, unchanged life and
         // hunger can be put down to the spell.
         f.pacifyEnemies();
         return Ref<Card>{};
     },
     [](LevelSpells& f, const Before& before, const Ref<Card>&) {
         // Without a card to turn up, the emptiness checked below would hold from the start.
         ASSERT_FALSE(f.faceDown().empty());
         f.seconds(0.5);
         EXPECT_TRUE(f.faceDown().empty()) << "every face-down card turns up";
         EXPECT_EQ(f.hero->curHungry, before.hunger) << "cards found by a spell cost no hunger";
         EXPECT_EQ(f.hero->curLife, before.life) << "the traps it turns up stay quiet";
     }},
    {"Sacrifice", SpellType::sacrifice, Cast::tap, nullptr, nullptr,
     [](LevelSpells& f, const Before& before, const Ref<Card>&) {
         f.seconds(0.2);
         EXPECT_EQ(f.hero->curHungry, f.hero->maxHungry);
         // With 2 armor at hand, losing a life while the armor stays the same shows that the armor
         // is passed by.
         EXPECT_EQ(f.hero->curLife, before.life - 1) << "the point of damage goes through armor";
         EXPECT_EQ(f.hero->curArmor, before.armor);
     }},
    {"Rest", SpellType::rest, Cast::tap, "vfxRegenSnd", nullptr,
     [](LevelSpells& f, const Before& before, const Ref<Card>&) {
         f.seconds(0.2);
         EXPECT_EQ(f.hero->curLife, f.hero->maxLife);
         EXPECT_EQ(f.hero->curHungry, 0);
         EXPECT_EQ(f.saved(keys::TrovFoodEaten), before.foodEaten + f.hero->maxHungry)
             << "the whole of the hunger counts as eaten";
         EXPECT_TRUE(f.hero->regenerationVFX->activeSelf());
     }},
    {"Vanish", SpellType::vanish, Cast::tap, "vanishSnd",
     [](LevelSpells& f, const RunSetup& run) { return oneEnemy(f, run, 5, 1); },
     [](LevelSpells& f, const Before&, const Ref<Card>&) {
         // The enemy opened by arrange is the one that has to turn over; those not opened yet are
         // face-down anyway.
         const auto enemies = f.boardCards(CardType::enemy);
         ASSERT_FALSE(enemies.empty());
         f.seconds(0.5);
         for (const Card* enemy : enemies) {
             EXPECT_FALSE(enemy->isShow) << "face-down again";
             EXPECT_TRUE(std::any_of(f.dungeon->allEnemies.begin(), f.dungeon->allEnemies.end(),
                                     [&](const Ref<Card>& e) { return e.get() == enemy; }))
                 << "and still in the fight";
         }
     }},
    {"Torch", SpellType::torch, Cast::tap, "torchSnd", nullptr,
     [](LevelSpells& f, const Before&, const Ref<Card>&) {
         // The three looks fall at 1, 2.3 and 3.1 seconds after the cast: see-through, still
         // see-through, and opaque again.
         f.seconds(1);
         int lit = 0;
         for (const Card* card : f.faceDown())
             lit += backOpacity(*card) < 0.5f;
         EXPECT_EQ(lit, 3) << "three face-down cards turn see-through";
         f.seconds(1.3);
         lit = 0;
         for (const Card* card : f.faceDown())
             lit += backOpacity(*card) < 0.5f;
         EXPECT_EQ(lit, 3) << "for two seconds beyond their fade";
         f.seconds(0.8);
         for (const Card* card : f.faceDown())
             EXPECT_GT(backOpacity(*card), 0.99f) << "and back again";
     }},
    {"Chaos", SpellType::chaos, Cast::tap, "chaosSnd", nullptr,
     [](LevelSpells& f, const Before& before, const Ref<Card>&) {
         f.seconds(0.2);
         // Single stats may go up or down, so just the sum is compared: 6 + 5 + 2 + 3 = 16 may
         // come back as 4 + 4 + 5 + 3 = 16. Armor is not part of it.
         EXPECT_EQ(f.hero->curLife + f.hero->curMana + f.hero->curHungry + f.hero->curFear,
                   before.life + before.mana + before.hunger + before.fear)
             << "the same stat points, dealt out again";
         EXPECT_EQ(f.saved(keys::CurLife) + f.saved(keys::CurMana) + f.saved(keys::CurHungry) +
                       f.saved(keys::CurFear),
                   before.life + before.mana + before.hunger + before.fear);
         EXPECT_TRUE(f.hero->chaosVFX->activeSelf());
     }},
    {"Mark", SpellType::mark, Cast::tap, "targetSnd", nullptr,
     [](LevelSpells& f, const Before&, const Ref<Card>&) {
         f.seconds(0.2);
         int marked = 0;
         for (const Card* card : f.faceDown()) {
             // A card other than an enemy may have no mark object and is then skipped; where it
             // has one, it must be off.
             ASSERT_TRUE(card->cardType != CardType::enemy || card->mark) << "enemy cards carry a mark";
             if (!card->mark) continue;
             EXPECT_EQ(card->mark->activeSelf(), card->cardType == CardType::enemy);
             marked += card->mark->activeSelf();
         }
         // Makes sure at least one face-down enemy was there, or the loop would pass with nothing
         // marked.
         EXPECT_GT(marked, 0);
     }},
    {"Regeneration", SpellType::regeneration, Cast::tap, "vfxRegenSnd", nullptr,
     [](LevelSpells& f, const Before& before, const Ref<Card>&) {
         f.seconds(0.5); // the tapped spell has glided back and gone
         EXPECT_EQ(f.saved(keys::IsRegeneration), 1);
         EXPECT_EQ(f.saved(keys::RegenerationCount), 5);
         // Each card opened from the board now heals one.
         Card* quiet = nullptr;
         // Enemies, bosses and traps are passed over, as opening one could change life by itself
         // and hide the 1 point of healing. The last card that fits is used.
         for (Card* card : f.faceDown())
             if (card->cardType != CardType::enemy && card->cardType != CardType::boss &&
                 card->cardType != CardType::trapDamage && card->cardType != CardType::trapAlarm)
                 quiet = card;
         ASSERT_NE(quiet, nullptr);
         f.open(*quiet);
         // One opening heals 1 and uses one of the five counts: 5 - 1 = 4.
         EXPECT_EQ(f.hero->curLife, before.life + 1);
         EXPECT_EQ(f.saved(keys::RegenerationCount), 4);
     }},
    {"Purification", SpellType::purification, Cast::tap, "purificationSnd", nullptr,
     [](LevelSpells& f, const Before& before, const Ref<Card>&) {
         ASSERT_GT(before.fear, 0);
         f.seconds(0.2);
         EXPECT_EQ(f.hero->curFear, 0);
         EXPECT_EQ(f.saved(keys::CurFear), 0);
         EXPECT_TRUE(f.hero->purificationVFX->activeSelf());
     }},
    {"Charm", SpellType::charm, Cast::dragOntoEnemy, "energizeCharmSnd",
     [](LevelSpells& f, const RunSetup& run) { return oneEnemy(f, run, 7, 4); },
     [](LevelSpells& f, const Before&, const Ref<Card>& enemy) {
         ASSERT_TRUE(f.stepUntilFree());
         ASSERT_TRUE(enemy);
         // 7 / 2 = 3.5 becomes 4, and 4 / 2 = 2 comes out even.
         EXPECT_EQ(enemy->value, 4) << "halved, halves rounded up";
         EXPECT_EQ(enemy->valueAttack, 2);
         EXPECT_TRUE(enemy->inHand);
         EXPECT_TRUE(f.inHand(enemy.get()));
         EXPECT_EQ(std::count(f.dungeon->allEnemies.begin(), f.dungeon->allEnemies.end(), enemy), 0);
         EXPECT_EQ(std::count(f.dungeon->allDeckCards.begin(), f.dungeon->allDeckCards.end(), enemy), 0);
         EXPECT_EQ(f.timesPlayed("addToHandSnd"), 1);
         // Leaves time for the enemy to reach the hand place before its position and the stored
         // hand are read.
         f.seconds(1.2);
         EXPECT_EQ(f.saved(keys::CountHandCards), 1) << "the stored hand holds the enemy, not the spell";
         EXPECT_EQ(f.saved(keys::handCardType(0)), int(CardType::enemy));
         // In the stored hand the right value is the life and the left the attack: 4 and 2 as
         // above.
         EXPECT_EQ(f.saved(keys::handCardValueRight(0)), 4);
         EXPECT_EQ(f.saved(keys::handCardValueLeft(0)), 2);
         const Vec3 slot = f.dungeon->handCards[0]->position();
         EXPECT_NEAR(enemy->object().position().x, slot.x, 0.01f) << "in the spell's place";
         EXPECT_NEAR(enemy->object().position().y, slot.y, 0.01f);
     }},
    {"CharmByANecromancer", SpellType::charm, Cast::dragOntoEnemy, "energizeCharmSnd",
     [](LevelSpells& f, const RunSetup& run) { return oneEnemy(f, run, 7, 4); },
     [](LevelSpells& f, const Before&, const Ref<Card>& enemy) {
         ASSERT_TRUE(f.stepUntilFree());
         ASSERT_TRUE(enemy);
         // Same 7 and 4 as in the knight's charm, so the difference comes from the hero alone.
         EXPECT_EQ(enemy->value, 7) << "a necromancer's charm keeps its strength";
         EXPECT_EQ(enemy->valueAttack, 4);
         EXPECT_TRUE(f.inHand(enemy.get()));
     },
     HeroType::necromancer},
    {"Berserk", SpellType::berserk, Cast::dragOntoEnemy, "berserkSnd",
     [](LevelSpells& f, const RunSetup& run) { return oneEnemy(f, run, 15, 0); },
     [](LevelSpells& f, const Before& before, const Ref<Card>& enemy) {
         f.seconds(0.6);
         ASSERT_TRUE(enemy);
         EXPECT_EQ(enemy->value, 15 - (f.hero->maxLife - before.life)) << "a hit of the missing life";
     }},
    {"Energize", SpellType::energize, Cast::dragOntoHandCard, "energizeCharmSnd", nullptr,
     [](LevelSpells& f, const Before& before, const Ref<Card>& burnt) {
         f.seconds(0.6);
         // The burnt food is worth 3, and that is what hunger gains.
         EXPECT_EQ(f.hero->curHungry, before.hunger + 3);
         EXPECT_FALSE(f.inHand(burnt.get())) << "the card it struck is burnt";
         f.seconds(1.2);
         // The card is out of the hand by the first look, while its object is given a further 1.2
         // seconds to be destroyed.
         EXPECT_FALSE(burnt);
     }},
    {"Leech", SpellType::leech, Cast::dragOntoEnemy, "berserkSnd",
     [](LevelSpells& f, const RunSetup& run) { return oneEnemy(f, run, 5, 0); },
     [](LevelSpells& f, const Before& before, const Ref<Card>& enemy) {
         f.seconds(0.6);
         ASSERT_TRUE(enemy);
         EXPECT_EQ(enemy->value, 4);
         EXPECT_EQ(f.hero->curLife, before.life + 1);
     }},
    {"Execution", SpellType::execution, Cast::dragOntoEnemy, "berserkSnd",
     [](LevelSpells& f, const RunSetup& run) { return oneEnemy(f, run, 9, 0); },
     [](LevelSpells& f, const Before& before, const Ref<Card>& enemy) {
         f.seconds(0.6);
         // A hit of 9 against 9 life. The list drops the enemy by 0.6 seconds, while the object is
         // given another 1.2 to go.
         EXPECT_EQ(std::count(f.dungeon->allEnemies.begin(), f.dungeon->allEnemies.end(), enemy), 0)
             << "a hit of its own strength kills it";
         EXPECT_EQ(f.hero->curLife, before.life - 1 + 1) << "a point through armor; the kill's relic heals 1";
         EXPECT_EQ(f.hero->curArmor, before.armor);
         f.seconds(1.2);
         EXPECT_FALSE(enemy);
     }},
};

INSTANTIATE_TEST_SUITE_P(LevelSpells, EverySpell, ::testing::ValuesIn(kSpells),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- when a spell may be cast ----

struct BoardlessCase {
    SpellType kind;
    // Also gives the expected play count and hand size: true means 1 play and an empty hand, false
    // 0 plays and the card kept.
    bool takesEffect;
};

class WithAnEmptyBoard : public LevelSpells, public ::testing::WithParamInterface<BoardlessCase> {};

TEST_P(WithAnEmptyBoard, OnlyTheSpellsThatNeedNoBoardTakeEffect) {
    const BoardlessCase& c = GetParam();
    RunSetup run;
    run.hand = {{CardType::spell, int(c.kind), 1}};
    play(run);
    dungeon->allDeckCards.clear(); // every board card taken or killed
    Card* spell = handCard(0);
    ASSERT_NE(spell, nullptr);

    tap(*spell);
    settle();
    EXPECT_EQ(store().readBool(Spells::SpellKey(c.kind), false), c.takesEffect);
    EXPECT_EQ(saved(keys::CountPlayCard), c.takesEffect ? 1 : 0);
    EXPECT_EQ(dungeon->allHandCards.size(), c.takesEffect ? 0u : 1u) << "a refused spell stays in the hand";
    // Unlike lacking mana or a full hand, which set the attention color and play notSnd, this
    // refusal is silent.
    EXPECT_NE(services->information->color, services->attentionColor) << "refused without a warning";
    EXPECT_EQ(timesPlayed("notSnd"), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelSpells, WithAnEmptyBoard,
                         ::testing::Values(BoardlessCase{SpellType::scout, false},
                                           BoardlessCase{SpellType::vanish, false},
                                           BoardlessCase{SpellType::torch, false},
                                           BoardlessCase{SpellType::mark, false},
                                           BoardlessCase{SpellType::sacrifice, true},
                                           BoardlessCase{SpellType::purification, true}),
                         [](const auto& info) { return std::string(toName(info.param.kind)); });

TEST_F(LevelSpells, WhileARewardChoiceIsOpenOnlyTheSpellsForTheHeroTakeEffect) {
    RunSetup run;
    run.hand = {{CardType::spell, int(SpellType::scout), 1},
                {CardType::spell, int(SpellType::purification), 1}};
    play(run);
    // A non-empty allResultCards is what marks the choice as open; the first board card is
    // borrowed for it and stays on the board too.
    dungeon->allResultCards.push_back(dungeon->allDeckCards.front()); // a reward on offer
    const auto hidden = faceDown().size();

    tap(*handCard(0));
    settle();
    EXPECT_EQ(faceDown().size(), hidden) << "the scout takes no effect";
    EXPECT_FALSE(store().readBool(keys::SpellScout, false));
    // Differs from the empty board, where the refused spell stays in the hand: here the card goes,
    // yet neither the flag nor a turned card follows.
    EXPECT_EQ(dungeon->allHandCards.size(), 1u) << "and its card is spent all the same";

    // The first spell is gone, so the purification has moved up to index 0.
    tap(*handCard(0));
    settle();
    EXPECT_EQ(hero->curFear, 0);
    EXPECT_TRUE(store().readBool(keys::SpellPurification, false));
}

TEST_F(LevelSpells, TheLastSpellKindCastByDragIsReportedAtTheNextHeroSpell) {
    RunSetup run;
    run.relics = {5, 19}; // relic_useSpellGetMana
    run.hand = {{CardType::spell, int(SpellType::leech), 1},
                {CardType::spell, int(SpellType::purification), 1}};
    play(run);
    // Leaves leech as the one kind not yet recorded, so the drag below completes the set.
    for (int k = 0; k < kSpellTypeCount; ++k)
        if (SpellType(k) != SpellType::leech) store().writeBool(Spells::SpellKey(SpellType(k)), true);
    const Ref<Card> enemy = shownEnemy(5, 0);
    ASSERT_TRUE(enemy);
    const int mana = hero->curMana;

    drag(*handCard(0), enemy->object());
    settle();
    EXPECT_TRUE(store().readBool(keys::SpellLeech, false));
    EXPECT_FALSE(reported("mages_guild")) << "a targeted spell does not check the collection";
    EXPECT_EQ(hero->curMana, mana + 1) << "the relic's mana for a spell that took effect";

    // Purification was recorded beforehand, so this tap adds no new kind; it is the tap that looks
    // at the whole set.
    tap(*handCard(0));
    settle();
    EXPECT_TRUE(reported("mages_guild"));
    EXPECT_EQ(hero->curMana, mana + 2);
}

// ---- a spell that keeps a point (every spell of a mage has two) ----

// No two hand cards stand on the same hand place, and each stands on the place of its index.
void expectHandInItsPlaces(const LevelSpells& f) {
    // handCards holds the places and allHandCards the cards on them, joined by index. Call this
    // once the cards have come to rest, as a card in flight is off its place.
    for (std::size_t i = 0; i < f.dungeon->allHandCards.size(); ++i) {
        const Card* card = f.dungeon->allHandCards[i].get();
        ASSERT_NE(card, nullptr);
        const Vec3 place = f.dungeon->handCards[i]->position();
        EXPECT_NEAR(card->object().position().x, place.x, 0.01f) << "hand card " << i;
        EXPECT_NEAR(card->object().position().y, place.y, 0.01f) << "hand card " << i;
    }
}

TEST_F(LevelSpells, AMagesCharmStaysInTheHandBesideTheEnemyItWins) {
    RunSetup run;
    run.hero = HeroType::mage;
    run.hand = {{CardType::spell, int(SpellType::charm), 2}, {CardType::food, 3, 0}};
    play(run);
    Card* charm = handCard(0);
    // One point pays for the cast and one stays, so the charm keeps its place, unlike the
    // one-point charm above whose place the enemy takes.
    ASSERT_EQ(charm->allPoints.size(), 2u);
    const Ref<Card> enemy = shownEnemy(4, 2);
    ASSERT_TRUE(enemy);

    drag(*charm, enemy->object());
    settle();
    ASSERT_EQ(dungeon->allHandCards.size(), 3u);
    EXPECT_EQ(handCard(0), charm) << "the charm keeps its place and one point";
    EXPECT_EQ(charm->allPoints.size(), 1u);
    EXPECT_EQ(handCard(2), enemy.get()) << "the enemy takes the next free place";
    expectHandInItsPlaces(*this);
    EXPECT_EQ(saved(keys::CountHandCards), 3);
}

TEST_F(LevelSpells, AMagesCharmWithAFullHandIsRefusedAndChangesNothing) {
    RunSetup run;
    run.hero = HeroType::mage;
    // Five cards fill the hand, and with a second point the charm would not free its own place for
    // the enemy.
    run.hand = {{CardType::spell, int(SpellType::charm), 2},
                {CardType::food, 3, 0},
                {CardType::food, 3, 0},
                {CardType::food, 3, 0},
                {CardType::food, 3, 0}};
    play(run);
    Card* charm = handCard(0);
    const Ref<Card> enemy = shownEnemy(4, 2);
    ASSERT_TRUE(enemy);
    const int played = saved(keys::CountPlayCard), hunger = hero->curHungry;
    host.clearSounds();

    drag(*charm, enemy->object());
    EXPECT_EQ(services->information->text, localized("Localization.info_noPlace"));
    EXPECT_EQ(services->information->color, services->attentionColor);
    EXPECT_EQ(timesPlayed("notSnd"), 1);
    settle();
    // From here on, what a charm would change is read back: points, flag, play count, hunger, hand
    // and the enemy's numbers.
    EXPECT_EQ(charm->allPoints.size(), 2u) << "no point spent";
    EXPECT_FALSE(store().readBool(keys::SpellCharm, false));
    EXPECT_EQ(saved(keys::CountPlayCard), played);
    EXPECT_EQ(hero->curHungry, hunger);
    EXPECT_EQ(dungeon->allHandCards.size(), 5u);
    expectHandInItsPlaces(*this);
    EXPECT_FALSE(enemy->inHand);
    EXPECT_EQ(enemy->value, 4);
    EXPECT_EQ(enemy->valueAttack, 2);
    EXPECT_EQ(std::count(dungeon->allEnemies.begin(), dungeon->allEnemies.end(), enemy), 1);
}

TEST_F(LevelSpells, AMagesEnergizeGoesBackToItsPlaceOnceTheHandClosesUp) {
    RunSetup run;
    run.hero = HeroType::mage;
    // Energize stands in the middle and burns the card before it, so its own place changes from 1
    // to 0 during the cast. Going back to where the drag began would leave it on the place now due
    // to the second food.
    run.hand = {
        {CardType::food, 3, 0}, {CardType::spell, int(SpellType::energize), 2}, {CardType::food, 4, 0}};
    play(run);
    Card* energize = handCard(1);
    const Ref<Card> burnt(handCard(0));

    drag(*energize, burnt->object());
    settle();
    EXPECT_FALSE(burnt);
    ASSERT_EQ(dungeon->allHandCards.size(), 2u);
    EXPECT_EQ(handCard(0), energize);
    EXPECT_EQ(energize->allPoints.size(), 1u);
    expectHandInItsPlaces(*this);
}

} // namespace
} // namespace mk::test
