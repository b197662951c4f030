// The checks of the sixteen card templates and the tables their set-up reads.
#include "game/level/content/CardTemplateSlots.h"
#include "game/level/content/LevelContentRules.h"
#include "game/level/content/RuleProblems.h"
#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace mk::content_rules {
namespace {

// Both views are copied into strings first, because two string_views cannot be joined with +.
// Callers put the dot into the second part themselves, as in "card_enemy" and ".entries".
std::string cat(std::string_view a, std::string_view b) {
    return std::string(a) + std::string(b);
}
std::string num(std::size_t n) {
    return std::to_string(n);
}

// The seven enemy tables are read at one index together.
bool enemyTablesAgree(std::string_view name, const CardTemplateData& t, Problems& p) {
    // The picture count is the yardstick for the other six tables. Callers stop on false, because
    // their later loops take the length of one table and use it to index another.
    const std::size_t n = t.cardSprite.size();
    if (t.cardValue.size() == n && t.cardValueAttack.size() == n && t.cardEnemyType.size() == n &&
        t.cardEnemyStatus.size() == n && t.cardEnemyCanEat.size() == n && t.descriptionEnemy.size() == n)
        return true;
    p.add(kCardsFile, name,
          "the enemy tables differ in length (cardSprite " + num(n) + ", cardValue " +
              num(t.cardValue.size()) + ", cardValueAttack " + num(t.cardValueAttack.size()) +
              ", cardEnemyType " + num(t.cardEnemyType.size()) + ", cardEnemyStatus " +
              num(t.cardEnemyStatus.size()) + ", cardEnemyCanEat " + num(t.cardEnemyCanEat.size()) +
              ", descriptionEnemy " + num(t.descriptionEnemy.size()) + ")");
    return false;
}

// Needs tables that have passed enemyTablesAgree: the loop is bounded by cardValue alone but reads
// cardValueAttack at the same index. An attack of 0 passes, a life of 0 does not.
void checkEnemyNumbers(std::string_view name, const CardTemplateData& t, Problems& p) {
    for (std::size_t i = 0; i < t.cardValue.size(); ++i) {
        if (t.cardValue[i] < 1)
            p.add(kCardsFile, entryPlace(name, "entries", "cardValue", i), "a life must be at least 1");
        if (t.cardValueAttack[i] < 0)
            p.add(kCardsFile, entryPlace(name, "entries", "cardValueAttack", i),
                  "an attack cannot be negative");
    }
}

void checkEnemies(const CardTemplateData& t, Problems& p) {
    constexpr std::string_view name = "card_enemy";
    // The checks go from the shape of the tables to single entries. A fault in the shape ends the
    // check, since the indexing below would no longer hold; faults in single entries are gathered
    // to the end.
    if (!enemyTablesAgree(name, t, p)) return;
    const std::size_t n = t.cardSprite.size();
    const auto lastTierStart = static_cast<std::size_t>(kEnemyTierStarts.back());
    // The last tier's start must itself be a valid index. If it were 20, a table of 20 entries
    // would fail and one of 21 pass. The return also keeps the slices below from running past the
    // end.
    if (n <= lastTierStart) {
        p.add(kCardsFile, cat(name, ".entries"),
              num(n) + " entries; floors 25 and deeper draw from entry " + num(lastTierStart) +
                  " to the end, so at least " + num(lastTierStart + 1) + " are needed");
        return;
    }
    // A tier is the slice from its own start up to, but not including, the next start; the last
    // one runs to the end of the table. Starts of 0 and 5 with 8 entries would give 0 to 4 and 5
    // to 7, which is why the message prints end - 1. The starts must rise for this to work.
    for (std::size_t tier = 0; tier < kEnemyTierStarts.size(); ++tier) {
        const auto first = static_cast<std::size_t>(kEnemyTierStarts[tier]);
        const std::size_t end =
            tier + 1 < kEnemyTierStarts.size() ? static_cast<std::size_t>(kEnemyTierStarts[tier + 1]) : n;
        // One entry of another kind is enough, as the reroll then has something else to land on.
        // An empty slice would be reported too, since any_of is false for it.
        const bool plain = std::any_of(t.cardEnemyType.begin() + static_cast<std::ptrdiff_t>(first),
                                       t.cardEnemyType.begin() + static_cast<std::ptrdiff_t>(end),
                                       [](EnemyType e) { return e != EnemyType::showFriend; });
        if (!plain)
            p.add(kCardsFile, cat(name, ".entries"),
                  "entries " + num(first) + " to " + num(end - 1) +
                      " are all showFriend; a second showFriend rolled on a floor of that tier would be "
                      "rolled again for ever");
    }
    // Depends on the declaration order of EnemyType: whatever comes after powerUpFromNewEnemy
    // counts as a boss kind here, and checkBosses refuses whatever comes before bossOgre. A new
    // kind has to be placed with both tests in mind.
    for (std::size_t i = 0; i < n; ++i)
        if (t.cardEnemyType[i] > EnemyType::powerUpFromNewEnemy)
            p.add(kCardsFile, entryPlace(name, "entries", "cardEnemyType", i),
                  "\"" + std::string(toName(t.cardEnemyType[i])) + "\" is a boss kind, not an enemy ability");
    checkEnemyNumbers(name, t, p);
}

void checkBosses(const CardTemplateData& t, Problems& p) {
    constexpr std::string_view name = "card_boss";
    if (!enemyTablesAgree(name, t, p)) return;
    // The count must match exactly, where the enemy table only has a minimum, so a surplus entry
    // is refused as well as a missing one.
    if (t.cardSprite.size() != static_cast<std::size_t>(kBossEntries)) {
        p.add(kCardsFile, cat(name, ".entries"),
              num(t.cardSprite.size()) + " entries; the boss floor draws one of exactly " +
                  num(kBossEntries));
        return;
    }
    // Holds the boss kinds met so far. insert gives false in .second for a repeat, so the later of
    // two equal entries is the one reported. A kind that is no boss never gets in, so repeating it
    // brings only the "not a boss kind" report.
    std::set<EnemyType> kinds;
    for (std::size_t i = 0; i < t.cardEnemyType.size(); ++i) {
        if (t.cardEnemyType[i] < EnemyType::bossOgre)
            p.add(kCardsFile, entryPlace(name, "entries", "cardEnemyType", i),
                  "\"" + std::string(toName(t.cardEnemyType[i])) + "\" is not a boss kind");
        else if (!kinds.insert(t.cardEnemyType[i]).second)
            p.add(kCardsFile, entryPlace(name, "entries", "cardEnemyType", i),
                  "\"" + std::string(toName(t.cardEnemyType[i])) + "\" is already another entry's kind");
    }
    checkEnemyNumbers(name, t, p);
}

// Equal neighbours are fine: 2, 2, 3 passes and 2, 4, 3 does not. An empty list passes as well, so
// its absence has to be caught by the length checks.
bool nonDecreasing(const std::vector<int>& values) {
    return std::is_sorted(values.begin(), values.end());
}

// Values and pictures are not paired by index here, so each table has its own length rule: a
// minimum for the values, an exact count for the pictures. Nothing returns early, so one run can
// report several faults.
void checkWeapons(const CardTemplateData& t, Problems& p) {
    constexpr std::string_view name = "card_weapon";
    if (t.cardValue.size() < static_cast<std::size_t>(kWeaponOrArmorMinEntries))
        p.add(kCardsFile, cat(name, ".cardValue"),
              num(t.cardValue.size()) +
                  " entries; upgrade level 3 on floors 25 and deeper takes entry 8, so at least " +
                  num(kWeaponOrArmorMinEntries) + " are needed");
    if (t.cardSprite.size() != static_cast<std::size_t>(kWeaponPictureCount))
        p.add(kCardsFile, cat(name, ".cardSprite"),
              num(t.cardSprite.size()) + " pictures; weapons of strength 2 to 10 pick from exactly " +
                  num(kWeaponPictureCount) + ", in groups by strength");
    // Both ends of the range are allowed. The message spells the range out by hand, so it has to
    // change together with kWeaponLowestValue and kWeaponHighestValue.
    for (std::size_t i = 0; i < t.cardValue.size(); ++i)
        if (t.cardValue[i] < kWeaponLowestValue || t.cardValue[i] > kWeaponHighestValue)
            p.add(kCardsFile, entryPlace(name, "", "cardValue", i),
                  std::to_string(t.cardValue[i]) +
                      " has no picture group; weapon strengths run from 2 to 10");
    if (!nonDecreasing(t.cardValue))
        p.add(kCardsFile, cat(name, ".cardValue"),
              "must not fall: deeper floors and upgrades draw higher entries to give stronger weapons");
}

void checkArmor(const CardTemplateData& t, Problems& p) {
    constexpr std::string_view name = "card_armor";
    const std::size_t pictures = t.cardSprite.size();
    // The values must cover draws up to the picture count as well as the upgrade draws, hence the
    // larger of the two. With a minimum of 9, 12 pictures would call for 12 values, while 5
    // pictures would still call for 9.
    const std::size_t needed = std::max(pictures, static_cast<std::size_t>(kWeaponOrArmorMinEntries));
    if (pictures < static_cast<std::size_t>(kWeaponOrArmorMinEntries))
        p.add(kCardsFile, cat(name, ".cardSprite"),
              num(pictures) +
                  " pictures; floors 25 and deeper draw armor up to the picture count, and upgrade "
                  "level 3 from entry 8, so at least " +
                  num(kWeaponOrArmorMinEntries) + " are needed");
    if (t.cardValue.size() < needed)
        p.add(kCardsFile, cat(name, ".cardValue"),
              num(t.cardValue.size()) + " entries; the deepest floors draw up to entry " + num(needed - 1));
    // Names belong to the values, one each, so they are measured against cardValue and not against
    // the pictures.
    if (t.cardName.size() != t.cardValue.size())
        p.add(kCardsFile, cat(name, ".cardName"),
              num(t.cardName.size()) + " names for " + num(t.cardValue.size()) + " armors");
    for (std::size_t i = 0; i < t.cardValue.size(); ++i) {
        const int v = t.cardValue[i];
        // Armor v shows picture v - 2: with 9 pictures the values 2 to 10 fit, and 11 would need
        // index 9, one past the last. Testing v < 2 first keeps a negative difference from being
        // cast to an unsigned index.
        if (v < 2 || static_cast<std::size_t>(v - 2) >= pictures)
            p.add(kCardsFile, entryPlace(name, "", "cardValue", i),
                  "armor " + std::to_string(v) + " shows picture " + std::to_string(v - 2) +
                      ", which cardSprite does not hold");
    }
    if (!nonDecreasing(t.cardValue))
        p.add(kCardsFile, cat(name, ".cardValue"),
              "must not fall: deeper floors and upgrades draw higher entries to give sturdier armor");
}

void checkSpells(const CardTemplateData& t, Problems& p) {
    constexpr std::string_view name = "card_spell";
    const auto spells = static_cast<std::size_t>(kSpellTypeCount);
    // Each length travels with its table's name, so one loop can test all three and say which is
    // wrong. Two tables of the wrong length give two problems.
    const std::pair<std::string_view, std::size_t> tables[] = {
        {"cardSprite", t.cardSprite.size()},
        {"cardName", t.cardName.size()},
        {"descriptionSpell", t.descriptionSpell.size()}};
    for (const auto& [table, size] : tables)
        if (size != spells)
            p.add(kCardsFile, cat(name, ".entries"),
                  num(size) + " " + std::string(table) + " entries; one per spell type (" + num(spells) +
                      ") is needed");
}

// Kinds the shop sells, at a price made from cellValue.
bool soldInShop(CardType kind) {
    return kind == CardType::food || kind == CardType::weapon || kind == CardType::armor ||
           kind == CardType::spell || kind == CardType::item;
}
// Keep this in step with the switch in checkTemplate: a kind named here skips the check against
// unused lists and relies on its own branch there.
bool readsTables(CardType kind) {
    return kind == CardType::enemy || kind == CardType::boss || kind == CardType::weapon ||
           kind == CardType::armor || kind == CardType::spell;
}

void checkTemplate(std::string_view name, CardType kind, const CardTemplateData& t, Problems& p) {
    if (t.cardType != kind) {
        p.add(kCardsFile, cat(name, ".cardType"),
              "is \"" + std::string(toName(t.cardType)) + "\"; this template makes \"" +
                  std::string(toName(kind)) + "\" cards");
        // Everything below judges by the expected kind, so on a template of another kind it would
        // only add follow-on reports to the real fault.
        return;
    }
    if (t.mainImage.empty()) p.add(kCardsFile, cat(name, ".mainImage"), "a template needs a picture");
    if (needsDescription(kind) && t.description.empty())
        p.add(kCardsFile, cat(name, ".description"), "this kind's hover text comes from the template");
    // A kind the shop sells can be reported here and again by the next check: food with a
    // cellValue of -1 breaks both rules, food with 0 only the second.
    if (t.cellValue < 0 || t.goldPurchase < 0) p.add(kCardsFile, name, "prices cannot be negative");
    if (soldInShop(kind) && t.cellValue <= 0)
        p.add(kCardsFile, cat(name, ".cellValue"),
              "the shop sells this kind; without a price it gives it away");
    if (kind == CardType::exit && t.isOpen)
        p.add(kCardsFile, cat(name, ".isOpen"), "an exit open from the start needs no key");
    if (kind == CardType::exit && t.doorClosed.empty())
        p.add(kCardsFile, cat(name, ".doorClosed"), "the exit needs its closed-door picture");
    if (!readsTables(kind) &&
        (!t.cardSprite.empty() || !t.cardName.empty() || !t.cardValue.empty() || !t.cardValueAttack.empty() ||
         !t.cardEnemyType.empty() || !t.descriptionEnemy.empty() || !t.descriptionSpell.empty()))
        p.add(kCardsFile, name, "this kind reads no tables; the lists would never be used");

    // These checks come on top of the common ones above. A kind that falls to default has no
    // tables to check and is already done.
    switch (kind) {
    case CardType::enemy:
        checkEnemies(t, p);
        break;
    case CardType::boss:
        checkBosses(t, p);
        break;
    case CardType::weapon:
        checkWeapons(t, p);
        break;
    case CardType::armor:
        checkArmor(t, p);
        break;
    case CardType::spell:
        checkSpells(t, p);
        break;
    default:
        break;
    }
}

} // namespace

// Works by exclusion, so a newly added kind needs a description until it is named here. It stands
// outside the unnamed namespace, which lets other source files apply the same rule.
bool needsDescription(CardType kind) {
    return kind != CardType::enemy && kind != CardType::boss && kind != CardType::spell &&
           kind != CardType::item && kind != CardType::chest;
}

// A slot carries the name, the required kind and a member pointer, and cards.*slot.field picks the
// template it stands for. A new slot is therefore checked without a change here, and a fault in
// one template does not stop the checks of the others.
void checkCardTemplates(const CardTemplates& cards, Problems& problems) {
    for (const CardTemplateSlot& slot : kCardTemplateSlots)
        checkTemplate(slot.name, slot.kind, cards.*slot.field, problems);
}

} // namespace mk::content_rules
