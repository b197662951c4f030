// A card's waking and its one set-up on the first frame: what it is, its numbers and its looks.
#include "game/level/Card.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CardAnimator.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/MainHero.h"
#include "game/level/Relic.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace mk {
namespace {

// At most this many entries are taken from the relic's lists.
constexpr int kRelicCardEntries = 27;
// A floor whose tables hold nothing but showFriend enemies would roll for ever; give up after this.
constexpr int kMaxEnemyRolls = 1000;

// Callers pass table sizes and one-past-the-end indexes as b, so they count on b itself never
// being returned.
int roll(int a, int b) {
    return Random::shared().roll(a, b);
}
int saved(std::string_view key) {
    return readSavedInt(key);
}
// Halves go away from zero: 2.5 becomes 3.
int roundHalfAway(double v) {
    return int(std::lround(v));
}

// Floors in bands of five: 0 for floors 0-4 up to 4 for floors 20-24; 5 from floor 25 on.
int tierOf(int level) {
    return level <= 4 ? 0 : std::min(5, level / 5);
}

// Entry i of a table, or `fallback` with a log line when the template's table is too short.
template <class T> T entry(const std::vector<T>& table, int i, const char* tableName, T fallback = T{}) {
    // A missing entry never stops the game: the card carries on with the fallback, which is the
    // type's default unless the caller names one.
    if (i >= 0 && std::size_t(i) < table.size()) return table[std::size_t(i)];
    logWarning(std::string("card table ") + tableName + " has no entry " + std::to_string(i));
    return fallback;
}

// The rolled number of a full-restore card is never below 1.
int atLeastOne(int v) {
    return std::max(v, 1);
}

} // namespace

// The pair -1, -1 means nothing was saved, and the card rolls as usual. If either differs, both
// are taken as saved. It must be called before start, since SetupCard reads the flag and the
// values there.
void Card::SetSavedValues(int right, int left) {
    if (right == -1 && left == -1) return;
    savedRightValue = right;
    savedLeftValue = left;
    rollValues = false;
}

// Runs before start, so the relic's tables are in place when SetupCard looks up the item's entry.
void Card::awake() {
    if (cardType == CardType::item) {
        if (!relic) {
            logWarning("relic card without a relic component: its tables stay empty");
        } else {
            // The shortest list sets the count, so one index always finds a picture, a name and a
            // description that belong together. Lists of 27, 25 and 27 give 25 entries.
            const int n = std::min<int>({kRelicCardEntries, int(relic->relicImage.size()),
                                         int(relic->relicName.size()), int(relic->relicDescription.size())});
            for (int i = 0; i < n; ++i) {
                cardSprite.push_back(relic->relicImage[std::size_t(i)]);
                cardName.push_back(relic->relicName[std::size_t(i)]);
                descriptionItem.push_back(relic->relicDescription[std::size_t(i)]);
            }
        }
    }
    child = object().child(0);
    if (child) animator = child->getComponent<CardAnimator>();
    if (animator) {
        animator->speed = Random::shared().range(1.0f, 1.5f);
        animator->setEnabled(false); // it plays only while a board card is hovered
    }
    // A board card lies slightly askew, by up to 3 degrees either way; a hand card stays straight.
    if (!inHand) object().localRotation = {0, 0, Random::shared().range(-3.0f, 3.0f)};
}

// Looks the name up again from its key, so a card that is enabled later shows the text the table
// holds by then.
void Card::onEnable() {
    if (!nameKey.empty()) ShowName(nameKey);
}

void Card::start() {
    SetupCard();
    CloneMaterials();
}

// The key is kept even when there is no label or no text for it, so onEnable can try again. A key
// that is not found leaves the old text standing.
void Card::ShowName(const std::string& key) {
    nameKey = key;
    if (!mainName) return;
    if (auto text = localization().lookup(key)) mainName->text = replaceLineBreaks(*text);
}

void Card::ShowPicture(const std::string& picture) {
    if (mainImage) mainImage->picture = picture;
}

// Can only take points away: with 5 in the template, a count of 2 destroys the first 3, while a
// count of 7 leaves 5. A negative count works as 0. With show false the remaining points stay in
// the list but are hidden; true does not switch hidden ones on again.
void Card::SetPointCount(int count, bool show) {
    while (int(allPoints.size()) > std::max(count, 0)) {
        if (allPoints.front()) Engine::current().destroy(allPoints.front().get());
        allPoints.erase(allPoints.begin());
    }
    if (show) return;
    for (auto& point : allPoints)
        if (point) point->setActive(false);
}

// About one roll in five comes from the rows below the band, the rest from the band itself. For
// lower 10 and upper 15, most cards are of the floor's own strength and some are weaker.
int Card::RollTableIndex(int lower, int upper) {
    const int c = roll(0, 100);
    rndCount = c < 20 ? roll(0, lower) : roll(lower, upper);
    return rndCount;
}

// The tree owns the card, and the card pointer in the result is valid only as long as the tree
// lives. On failure both are empty, so callers have to test the result; leftOut only completes the
// log line.
BuiltCard buildCard(const Prefab& cardTemplate, const std::string& leftOut) {
    if (!cardTemplate) {
        logWarning("a card template of the level is missing: " + leftOut);
        return {};
    }
    std::unique_ptr<SceneObject> tree = cardTemplate.build();
    Card* card = tree ? tree->getComponent<Card>() : nullptr;
    if (!card) {
        logWarning("the card template \"" + cardTemplate.name() + "\" makes no card: " + leftOut);
        return {};
    }
    return {std::move(tree), card};
}

// Removes every reference to the card and keeps the order of the others. A null card removes the
// empty references instead.
void eraseCard(std::vector<Ref<Card>>& list, const Card* card) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [card](const Ref<Card>& c) { return c.get() == card; }),
        list.end());
}

// All seven tables are read at the same row, so they must be kept in step. rndCount has to be
// rolled first, and value and valueAttack are overwritten on every call.
void Card::ReadEnemyRow() {
    enemyType = entry(cardEnemyType, rndCount, "cardEnemyType");
    enemyStatus = entry(cardEnemyStatus, rndCount, "cardEnemyStatus");
    canEatEnemy = entry(cardEnemyCanEat, rndCount, "cardEnemyCanEat");
    ShowPicture(entry(cardSprite, rndCount, "cardSprite"));
    value = entry(cardValue, rndCount, "cardValue");
    valueAttack = entry(cardValueAttack, rndCount, "cardValueAttack");
    description = entry(descriptionEnemy, rndCount, "descriptionEnemy");
}

// Decides face, numbers, price and picture once. Each type sets its own value and goldPurchase in
// the switch; the saved picture and the texts come after it because they depend on the result.
void Card::SetupCard() {
    const int level = saved(keys::Level);
    const int tier = tierOf(level);

    if (!inHand && !isReward) {
        if (cardType == CardType::boss) {
            isShow = true;
            if (backCard) backCard->setActive(false);
        } else if (backCard) {
            backCard->setActive(true);
        }
    } else if (isShow && backCard) {
        backCard->setActive(false); // a hand or offered card is face-up from its first frame
    }
    if (!isForGold && goldObj) goldObj->setActive(false);
    rndCount = 0;
    rndPoints = 0;

    const bool hasHero = bool(hero);
    // Gives between half of what is lacking and all of it. A lack of 7 rolls from 4 (3.5 rounded)
    // to 7; a lack of 0 still gives 1.
    auto rollFullRestore = [](int lack) { return atLeastOne(roll(roundHalfAway(lack / 2.0), lack)); };

    switch (cardType) {
    case CardType::food:
    case CardType::life: {
        const bool food = cardType == CardType::food;
        int number = 0;
        if (isFullRestore && hasHero)
            number =
                rollFullRestore(food ? hero->maxHungry - hero->curHungry : hero->maxLife - hero->curLife);
        else
            number = food ? roll(saved(keys::UpdateFood) + 3, 8) : roll(saved(keys::UpdateLife) + 1, 6);
        // The number is rolled even when a saved value replaces it, so a restored card draws from
        // the shared random source just as a new one does.
        value = rollValues ? number : savedRightValue;
        goldPurchase = roundHalfAway(double(cellValue) * value);
        break;
    }
    case CardType::mana:
        if (isFullRestore && hasHero) {
            const int lack = hero->maxMana - hero->curMana;
            // Mana gives back less than food or life: a lack of 10 rolls between 3 (2.5 rounded)
            // and 5.
            value = atLeastOne(roll(roundHalfAway(lack / 4.0), roundHalfAway(lack / 2.0)));
        } else {
            const int number = roll(saved(keys::UpdateMana) + 1, 6);
            value = rollValues ? number : savedRightValue;
            goldPurchase = roundHalfAway(double(cellValue) * value);
        }
        break;
    case CardType::gold:
        if (isFullRestore && hasHero) {
            // The greatest of the three lacks counts: lacks of 2, 5 and 3 roll for 5.
            const int lack = std::max({hero->maxLife - hero->curLife, hero->maxMana - hero->curMana,
                                       hero->maxHungry - hero->curHungry});
            value = rollFullRestore(lack);
        } else {
            const int number = roll(saved(keys::UpdateGold) + 1, 6);
            value = rollValues ? number : savedRightValue;
        }
        break;
    case CardType::maxLife:
        value = saved(keys::UpdateMaxLife) + 1;
        break;
    case CardType::trapDamage:
        if (hasHero && hero->heroType == HeroType::assassin)
            SetPointCount(2, true);
        else
            SetPointCount(1, false);
        value = 1;
        break;
    case CardType::item:
        goldPurchase = roundHalfAway(cellValue);
        // For an item, value is not a strength but the index into the tables filled in awake. It
        // is not rolled here, so it must be set before start.
        ShowPicture(entry(cardSprite, value, "cardSprite"));
        ShowName(entry(cardName, value, "cardName"));
        description = entry(descriptionItem, value, "descriptionItem");
        break;
    case CardType::weapon: {
        const int w = saved(keys::UpdateWeapon);
        // Upgrades raise only the lower bound. On floor 12 (tier 2) with an upgrade of 1 the roll
        // is from 3 to 5; from tier 5 on it reaches to the end of the table.
        rndCount = tier < 5 ? roll(w + tier, 3 + tier) : roll(w + 5, int(cardValue.size()));
        ShowName("Localization.update_weapon");
        // The saved number is the table row, not the strength, so the strength is looked up below
        // for a restored weapon as well.
        if (!rollValues) rndCount = savedRightValue;
        const int rolledPoints = roll(saved(keys::UpdatePoints) + 1, 6);
        const int points = rollValues ? rolledPoints : savedLeftValue;
        rndPoints = points;
        SetPointCount(points, true);
        value = entry(cardValue, rndCount, "cardValue");
        // 33 pictures in groups by strength; any other strength keeps the template's picture.
        static constexpr int kPictureGroups[][2] = {{0, 3},   {3, 5},   {5, 9},   {9, 13}, {13, 17},
                                                    {17, 21}, {21, 25}, {25, 29}, {29, 33}};
        // The test keeps the group index between 0 and 8. A strength of 6 takes group 4, the
        // pictures from 13 up to 17.
        if (value >= 2 && value <= 10) {
            const auto& group = kPictureGroups[value - 2];
            ShowPicture(entry(cardSprite, roll(group[0], group[1]), "cardSprite",
                              mainImage ? mainImage->picture : std::string{}));
        }
        // A weapon is priced by strength and uses together: a cell value of 2, strength 3 and 4
        // points make 24.
        goldPurchase = roundHalfAway(double(cellValue) * value * points);
        break;
    }
    case CardType::armor: {
        const int a = saved(keys::UpdateArmor);
        rndCount = tier < 5 ? roll(a + tier, 4 + tier) : roll(a + 5, int(cardSprite.size()));
        if (!rollValues) rndCount = savedRightValue;
        ShowName(entry(cardName, rndCount, "cardName"));
        value = entry(cardValue, rndCount, "cardValue");
        // Armor pictures start at strength 2, so strength 5 shows entry 3. A strength without an
        // entry keeps the present picture and leaves a log line.
        ShowPicture(
            entry(cardSprite, value - 2, "cardSprite", mainImage ? mainImage->picture : std::string{}));
        goldPurchase = roundHalfAway(double(cellValue) * value);
        break;
    }
    case CardType::spell: {
        goldPurchase = roundHalfAway(cellValue);
        if (hasHero && hero->heroType == HeroType::mage) {
            SetPointCount(2, true);
            // Points can only be removed, so this second call lowers the two to the saved number:
            // a saved 1 leaves one, and a saved 5 still leaves two.
            SetPointCount(rollValues ? 2 : savedLeftValue, true);
        } else {
            SetPointCount(1, false);
        }
        const int rolled = roll(0, int(cardSprite.size()));
        rndCount = rollValues ? rolled : savedRightValue;
        description = entry(descriptionSpell, rndCount, "descriptionSpell");
        ShowPicture(entry(cardSprite, rndCount, "cardSprite"));
        ShowName(entry(cardName, rndCount, "cardName"));
        // The index is checked before the cast so that spellType never holds a number outside the
        // list; otherwise it keeps the value it had.
        if (rndCount >= 0 && rndCount < kSpellTypeCount) {
            spellType = SpellType(rndCount);
        } else {
            logWarning("spell card index " + std::to_string(rndCount) + " names no spell");
        }
        // Has to follow the choice of spellType: a spell without a target is used by a click, a
        // targeted one is not.
        useByClick = !isTargetedSpell(spellType);
        break;
    }
    case CardType::enemy:
        // Rolls again until the enemy is allowed. On floor 12 the band is rows 10 to 15, on floor
        // 25 and beyond it runs from row 25 to the end of the table.
        for (int attempt = 1;; ++attempt) {
            if (tier == 0)
                rndCount = roll(0, 5);
            else
                RollTableIndex(tier * 5, tier < 5 ? tier * 5 + 5 : int(cardSprite.size()));
            ReadEnemyRow();
            // Inside the loop because ReadEnemyRow replaces both numbers on each attempt.
            if (!rollValues) {
                value = savedRightValue;
                valueAttack = savedLeftValue;
            }
            if (enemyType != EnemyType::showFriend || !dungeon) break;
            // The first showFriend enemy claims the dungeon's flag and stays; while the flag is
            // set, further ones are rolled again.
            if (!dungeon->enemyOpenAnother) {
                dungeon->enemyOpenAnother = true;
                break;
            }
            if (attempt >= kMaxEnemyRolls) {
                logWarning("enemy tables of floor " + std::to_string(level) +
                           " offer no enemy but showFriend; a second one stays");
                break;
            }
        }
        break;
    case CardType::boss:
        rndCount = roll(0, 3);
        ReadEnemyRow();
        break;
    case CardType::empty:
    case CardType::chest:
    case CardType::trapAlarm:
    case CardType::key:
    case CardType::exit:
        break;
    }

    // Placed after the switch so that the saved picture replaces whichever one the card's type
    // chose.
    if (!savedSprite.empty()) ShowPicture(savedSprite);
    if (goldText) goldText->text = std::to_string(goldPurchase);
    RefreshValueText();
}

// Gives each card materials of its own, so a change to one card's copy does not show on others
// that share the same source. A material that is not set gets no copy.
void Card::CloneMaterials() {
    if (materialBack) backMaterialCopy = std::make_shared<Material>(*materialBack);
    if (materialBorder) borderMaterialCopy = std::make_shared<Material>(*materialBorder);
    if (materialPortrait) portraitMaterialCopy = std::make_shared<Material>(*materialPortrait);
}

// Blindness hides the numbers only in the text; value and valueAttack keep counting. The labels do
// not follow them by themselves, so this has to run again after either number or the blindness
// changes.
void Card::RefreshValueText() {
    const bool blind = hero && hero->isBlindness;
    if (valueTxt) valueTxt->text = blind ? "?" : std::to_string(value);
    if (valueAttackTxt) valueAttackTxt->text = blind ? "?" : std::to_string(valueAttack);
}

} // namespace mk
