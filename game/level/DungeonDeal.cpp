// The board of a floor: which cards it holds, their shuffle into the grid, the borders under the
// cells, and the board's deal.
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/content/LevelContentRules.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>
#include <string>

namespace mk {
namespace {

constexpr int kBossCell = 7; // the eighth cell: with five columns, the middle of the second row
constexpr int kShufflePasses = 10;
constexpr int kTrapChance = 16; // of a hundred draws, those below this give a trap

struct FloorBand {
    int columns;
    int index; // into countCardOnLevel
};

FloorBand bandOf(int level) {
    const int band = floorBand(level);
    return {kFloorBandColumns[std::size_t(band)], band};
}

int draw(int lowest, int highest) {
    return Random::shared().rangeInclusive(lowest, highest);
}

// A missing entry counts as 0 and never stops the build: without a card count, only the fixed
// cards and the enemies are placed.
int tableEntry(const std::vector<int>& table, int i, const char* tableName) {
    if (i >= 0 && std::size_t(i) < table.size()) return table[std::size_t(i)];
    logWarning(std::string("floor table ") + tableName + " has no entry " + std::to_string(i) +
               ": 0 is used");
    return 0;
}

} // namespace

// Order matters here: fixed cards and enemies go in first, the random fill takes what cardsToPlace
// has left, and the boss is moved to its cell only after the shuffle, which would otherwise carry
// it off again.
void DungeonBehaviour::ComposeBoard(bool firstBuild) {
    const int level = readSavedInt(keys::Level);
    if (level < 0 || level > kBossFloor)
        logWarning("floor " + std::to_string(level) + " lies outside floors 0 to 29: the nearest is built");
    const FloorBand band = bandOf(level);
    if (grid)
        grid->columns = band.columns;
    else
        logWarning("the level has no board grid: the board cannot be laid out");
    // Set before the first AddBoardCard, because each card that is really made lowers it by one. A
    // card left out does not, so the random fill below makes up for it.
    cardsToPlace = tableEntry(countCardOnLevel, band.index, "countCardOnLevel");
    isBossLevel = level == kBossFloor;
    ReadStoredHandTypes();

    if (isBossLevel) {
        if (firstBuild) AddBoardCard(card_boss); // which boss it is, the card rolls itself
    } else if (firstBuild) {
        AddBoardCard(card_key);
        AddBoardCard(card_exit);
    }

    const int enemies =
        tableEntry(countEnemiesOnLevel, std::clamp(level, 0, kBossFloor), "countEnemiesOnLevel");
    for (int i = 0; i < enemies; ++i) {
        if (draw(0, 99) >= kTrapChance) {
            // AddBoardCard also lists the enemy in allEnemies, which the alarm test below reads. A
            // trap drawn before any enemy is listed therefore becomes a damage trap.
            AddBoardCard(card_enemy);
        } else if (!alarmTrapPlaced && !allEnemies.empty()) {
            // The alarm needs an enemy to wake, and one per level scene is enough.
            AddBoardCard(card_trapAlarm);
            alarmTrapPlaced = true;
        } else {
            AddBoardCard(card_trapDamage);
        }
    }

    // A first build fills the board to the band's count; a second wave fills it around the boss.
    const int others = cardsToPlace + (firstBuild ? 1 : 0) - 1;
    // With a band count of 20 and 8 enemies or traps on the boss floor, a first build has 20 - 1 -
    // 8 = 11 left and places 11. A second wave adds no boss, has 12 left and also places 11, since
    // the boss already holds a cell.
    if (others >= 1) PlaceOtherCards(others);

    ShuffleBoard();

    if (!firstBuild && canvas)
        for (const Ref<Card>& card : allHandCards)
            if (StillExists(card)) card->object().setParent(canvas.get(), true);

    const std::vector<SceneObject*> board = BoardObjects();
    for (SceneObject* item : board) {
        const Card* card = item->getComponent<Card>();
        if (card && card->cardType == CardType::boss) {
            // On a short board the last cell is used: with 5 cards the boss goes to cell 4, with
            // 20 to cell 7. The cards between its old and new place shift by one.
            item->setSiblingIndex(std::min(kBossCell, int(board.size()) - 1));
            break;
        }
    }
}

// The list is emptied first, so that a second wave does not hold the same hand twice.
void DungeonBehaviour::ReadStoredHandTypes() {
    storedHandTypes.clear();
    // On a run's first floor the keys still hold the hand the last run ended with, which is not this
    // run's: that floor sees no stored hand.
    if (readSavedInt(keys::FirstTime) == 0) return;
    const int count = readSavedInt(keys::CountHandCards);
    for (int k = 0; k < count; ++k)
        storedHandTypes.push_back(readSavedInt(keys::handCardType(k)));
}

bool DungeonBehaviour::StoredHandHolds(CardType type) const {
    return std::find(storedHandTypes.begin(), storedHandTypes.end(), int(type)) != storedHandTypes.end();
}

// Each card passes up to three needs before the random table: food when hunger is low, life when
// life is low, then a weapon. A need is met at most once per call, and a kind the stored hand
// holds is passed over. Example: a hungry knight at full life with nothing stored gets food first,
// a weapon second, and table draws from the third card on.
void DungeonBehaviour::PlaceOtherCards(int count) {
    const MainHero* hero = mainHero.get();
    if (!hero) logWarning("the level has no hero: the food and life rules of the board are skipped");
    const bool vampire = hero && hero->heroType == HeroType::vampire;
    const bool lifeFull = hero && hero->curLife == hero->maxLife;
    // Exactly half counts as low: of 10, a value of 5 does and 6 does not.
    const bool hungerLow = hero && !vampire && hero->maxHungry * 0.5 >= double(hero->curHungry);
    const bool lifeLow = hero && hero->maxLife * 0.5 >= double(hero->curLife);
    const bool savedLife = StoredHandHolds(CardType::life);

    bool lifeBlocked = false, foodChecked = false, weaponChecked = false;
    for (int placed = 0; placed < count; ++placed) {
        // A saved life card mostly keeps further life cards off the board, always at full life.
        if (savedLife) lifeBlocked = lifeFull || draw(0, 99) > 19;

        const Prefab* choice = nullptr;
        while (!choice) {
            int f = draw(0, 8);
            // 4 is the life entry of TableCard. Redrawing until another number comes leaves the
            // other eight equally likely.
            while (f == 4 && lifeBlocked)
                f = draw(0, 8);

            if (hungerLow && !foodChecked) {
                // Raised before the continue, or a stored food card would bring the loop back to
                // this check forever.
                foodChecked = true;
                if (StoredHandHolds(CardType::food)) continue;
                choice = &card_food;
            } else if (lifeLow && !lifeBlocked) {
                lifeBlocked = true;
                if (savedLife) continue;
                logInfo("Life no hp");
                choice = &card_life;
            } else if (!weaponChecked) {
                weaponChecked = true;
                if (StoredHandHolds(CardType::weapon)) continue;
                choice = &card_weapon;
            } else {
                // A null answer leaves choice empty and the loop draws again. It can end on every
                // floor, because entries such as 3 and 8 always give a template.
                choice = TableCard(f);
                if (choice == &card_life) {
                    logInfo("Life because");
                    lifeBlocked = true;
                }
            }
        }
        AddBoardCard(*choice);
    }
}

const Prefab* DungeonBehaviour::TableCard(int f) {
    const bool vampire = mainHero && mainHero->heroType == HeroType::vampire;
    switch (f) {
    case 0:
        return isBossLevel ? nullptr : &card_empty;
    case 1:
        return vampire ? nullptr : &card_food;
    case 2:
        return isBossLevel ? nullptr : &card_gold;
    case 3:
        return &card_maxLife;
    case 4:
        return &card_life;
    case 5:
        return &card_mana;
    case 6:
        return &card_weapon;
    case 7:
        return &card_spell;
    default:
        return &card_armor;
    }
}

// The position in the returned list is the cell number, which PlaceBoardOnBorders relies on. The
// pointers own nothing, and the order is out of date after any reordering.
std::vector<SceneObject*> DungeonBehaviour::BoardObjects() const {
    std::vector<SceneObject*> board;
    if (!grid) return board;
    for (const auto& child : grid->object().children()) {
        const Card* card = child->getComponent<Card>();
        if (!card || child->isBeingDestroyed()) continue;
        const bool listed = std::any_of(allDeckCards.begin(), allDeckCards.end(),
                                        [card](const Ref<Card>& c) { return c.get() == card; });
        if (listed) board.push_back(child.get());
    }
    return board;
}

void DungeonBehaviour::ShuffleBoard() {
    if (!grid) return;
    const std::vector<SceneObject*> board = BoardObjects();
    // Board cards first, so that a card still fading out after its kill takes no cell.
    for (std::size_t i = 0; i < board.size(); ++i)
        board[i]->setSiblingIndex(int(i));
    const int n = int(board.size());
    SceneObject& cells = grid->object();
    // Every move takes the card at place i to a drawn place and shifts those between, so one pass
    // may move a card twice and miss another; repeated passes even this out. Twenty cards get 200
    // moves. An empty board never reaches the draw, whose range would be 0 to -1.
    for (int pass = 0; pass < kShufflePasses; ++pass)
        for (int i = 0; i < n; ++i)
            cells.child(std::size_t(i))->setSiblingIndex(draw(0, n - 1));
}

Ref<Card> DungeonBehaviour::AddBoardCard(const Prefab& cardTemplate) {
    if (!cardTemplate) {
        logWarning("a card template of the level is missing: that board card is left out");
        return {};
    }
    if (!grid) return {};
    SceneObject* made = Engine::current().instantiate(cardTemplate, &grid->object());
    Card* card = made ? made->getComponent<Card>() : nullptr;
    if (!card) {
        logWarning("the card template \"" + cardTemplate.name() + "\" makes no card: it is left out");
        // An object without a card would otherwise stay a child of the grid.
        if (made) Engine::current().destroy(made);
        return {};
    }
    made->setActive(true);
    made->localScale = {0, 0, 0}; // it shows when the board is dealt
    --cardsToPlace;
    if (card->cardType == CardType::enemy || card->cardType == CardType::boss) allEnemies.push_back(card);
    allDeckCards.push_back(card);
    return card;
}

void DungeonBehaviour::LayBoardBorders() {
    if (emptyBorders.empty()) {
        logWarning("the level has no border pictures: the board cells get no borders");
        return;
    }
    if (!canvas) logWarning("the level has no canvas: the borders are laid at the scene's root");
    const int last = int(emptyBorders.size()) - 1;
    // Borders are listed in grid order, the order in which PlaceBoardOnBorders pairs them with
    // cards. The cells must already stand in their final places, since each border copies position
    // and rotation once.
    for (SceneObject* cell : BoardObjects()) {
        const Prefab& picture = emptyBorders[std::size_t(draw(0, last))];
        Vec3 at = cell->position();
        at.z += 0.1f; // just behind the card
        SceneObject* border = Engine::current().instantiate(picture, at, cell->rotation(), canvas.get());
        if (!border) continue;
        border->localScale = {1, 1, 1};
        border->setSiblingIndex(1);
        allBorders.push_back(border->ref());
    }
}

// Cards and borders are matched by index: card 3 in grid order goes to border 3. The shuffle and
// the boss's move must therefore be done before this runs.
void DungeonBehaviour::PlaceBoardOnBorders() {
    const std::vector<SceneObject*> board = BoardObjects();
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (i >= allBorders.size() || !allBorders[i]) {
            logWarning("no border for board cell " + std::to_string(i) + ": that card stays where it is");
            continue;
        }
        board[i]->setPosition(allBorders[i]->position());
        board[i]->setRotation(allBorders[i]->rotation());
    }
}

Routine DungeonBehaviour::DealBoard() {
    if (services) services->PlaySound(&LevelClips::cardOnTableSnd);
    const float step = TimeMove() * 0.25f;
    // In the order the cards were placed, not the shuffled order of the board.
    for (std::size_t i = 0; i < allDeckCards.size(); ++i) {
        // Cards are reached by index and checked after every wait, because a card can be destroyed
        // or the list changed while this routine sleeps.
        const Ref<Card> card = allDeckCards[i];
        if (!StillExists(card)) continue;
        card->object().localScale = {1, 1, 1};
        card->BobDown();
        co_await Wait(step);
    }
    // With a timeMove of 0.2 each card takes 0.05 seconds, so 20 cards need 1 second before this
    // closing pause.
    co_await Wait(0.6f);
    if (services) services->BoardDealt();
    isBuilding = false;
}

} // namespace mk
