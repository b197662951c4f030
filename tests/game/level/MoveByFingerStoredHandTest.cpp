// The stored hand that carries the hand to the next floor.
#include "LevelFixture.h"

namespace mk {
namespace {

// The play controller running on its own in a hand-made level.
class MoveByFingerStoredHandTest : public test::LevelFixture {
  protected:
    MoveByFingerStoredHandTest() : LevelFixture(test::controllerOnItsOwn()) {}
};

TEST_F(MoveByFingerStoredHandTest, EachKindKeepsWhatItsRestoreNeedsInHandOrder) {
    beginPlay();
    // Turns a card made for the board into a hand card: its entry at the end of the deck list is
    // dropped, and the last enemy entry goes only if it is this very card, so another enemy or an
    // empty list is left alone.
    auto hand = [&](CardType type) -> Card& {
        Card& card = makeCard(type, {}, [](Card& c) { c.inHand = c.isShow = true; });
        dungeon->allDeckCards.pop_back();
        if (!dungeon->allEnemies.empty() && dungeon->allEnemies.back() == &card)
            dungeon->allEnemies.pop_back();
        dungeon->allHandCards.push_back(&card);
        return card;
    };
    Card& food = hand(CardType::food);
    Card& enemy = hand(CardType::enemy);
    Card& weapon = hand(CardType::weapon);
    Card& spell = hand(CardType::spell);
    Card& armor = hand(CardType::armor);
    // The numbers and pictures are set after this frame, so nothing the cards do in it can
    // overwrite them.
    host.step(engine);
    food.value = 5;
    enemy.value = 7;
    enemy.valueAttack = 4;
    enemy.mainImage->picture = "Enemies/e3";
    weapon.rndCount = 2;
    weapon.mainImage->picture = "Weapon/w7";
    for (int i = 0; i < 2; ++i)
        weapon.allPoints.push_back(weapon.child->addChild("Point"));
    spell.rndCount = 4;
    armor.rndCount = 1;
    SaveStore& store = SaveStore::shared();
    store.writeInt(keys::handCardValueLeft(0), 99); // an old floor's left value, not written for food

    controller->SaveHandCards();

    EXPECT_EQ(store.readInt(keys::CountHandCards, -1), 5);
    struct Entry {
        int type, right, left;
        const char* picture;
    };
    // Slots follow hand order. The enemy stores its value 7 on the right, its attack 4 on the left
    // and its picture without the folder, "Enemies/e3" becoming "e3". The 99 must survive in the
    // food's slot. The armor's -1 equals the default of the read, so a key that was never written
    // passes too.
    const Entry expected[] = {
        {1, 5, 99, ""}, {2, 7, 4, "e3"}, {10, 2, 3, "w7"}, {12, 4, 1, ""}, {13, 1, -1, ""}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(store.readInt(keys::handCardType(k), -1), expected[k].type);
        EXPECT_EQ(store.readInt(keys::handCardValueRight(k), -1), expected[k].right);
        EXPECT_EQ(store.readInt(keys::handCardValueLeft(k), -1), expected[k].left);
        EXPECT_EQ(store.readString(keys::handCardSprite(k), ""), expected[k].picture);
    }
}

TEST_F(MoveByFingerStoredHandTest, AGoneCardLeavesNoGapForTheRestore) {
    beginPlay();
    Card& first = makeCard(CardType::gold, {}, [](Card& c) { c.inHand = c.isShow = true; });
    Card& second = makeCard(CardType::mana, {}, [](Card& c) { c.inHand = c.isShow = true; });
    dungeon->allDeckCards.clear();
    dungeon->allHandCards = {&first, &second};
    host.step(engine);
    second.value = 3;
    // The first card is destroyed without the test taking it out of the hand list. The save must
    // pass over it and number the slots by the cards it writes: the mana card, second in the list,
    // lands in slot 0 and the count is 1.
    engine.destroy(&first.object());
    host.step(engine);

    controller->SaveHandCards();
    EXPECT_EQ(SaveStore::shared().readInt(keys::CountHandCards, -1), 1);
    EXPECT_EQ(SaveStore::shared().readInt(keys::handCardType(0), -1), int(CardType::mana));
    EXPECT_EQ(SaveStore::shared().readInt(keys::handCardValueRight(0), -1), 3);
}

} // namespace
} // namespace mk
