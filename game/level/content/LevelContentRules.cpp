/*
 * Compares a read LevelContent with the counts, ranges and relations between tables that the level
 * depends on, and returns the breaches as lines of text; an empty list means that the rules hold.
 * checkLevelContent passes one Problems object through a check per group of tables, and a breach
 * in one group does not keep the next from running. Within a check, sizes are compared before the
 * loops that index by hero, relic or floor. Texts and pictures take another path: textKeysOf and
 * picturesOf gather strings with their places, and checkReferences tests their form without
 * looking up a key or opening a picture.
 */
#include "game/level/content/LevelContentRules.h"
#include "game/level/HeroEnums.h"
#include "game/level/RelicType.h"
#include "game/level/content/CardTemplateSlots.h"
#include "game/level/content/RuleProblems.h"
#include <algorithm>
#include <cstdint>
#include <utility>

namespace mk {

namespace content_rules {

// Builds the place in the shape the JSON has, leaving out empty parts. "card_enemy", "entries",
// "cardValue" and 3 give "card_enemy.entries[3].cardValue"; without an owner, "heroes", "heroLife"
// and 2 give "heroes[2].heroLife"; without rows the index moves behind the field, as in
// "countCardOnLevel[1]".
std::string entryPlace(std::string_view owner, std::string_view rows, std::string_view field, std::size_t i) {
    std::string place = owner.empty() ? "" : std::string(owner) + ".";
    if (rows.empty()) return place + std::string(field) + "[" + std::to_string(i) + "]";
    return place + std::string(rows) + "[" + std::to_string(i) + "]." + std::string(field);
}

// The same three kinds for which readTemplate accepts entries. If the two lists differ, a problem
// is reported at a place that does not exist in the file.
bool hasRows(CardType kind) {
    return kind == CardType::enemy || kind == CardType::boss || kind == CardType::spell;
}

} // namespace content_rules

namespace {

using namespace content_rules;

std::string num(std::size_t n) {
    return std::to_string(n);
}

// Checks that there is one entry per hero in each table, then the numbers hero by hero. Several
// bad numbers are all reported, but a wrong size ends the check.
void checkHeroes(const HeroTables& h, Problems& p) {
    const auto heroes = static_cast<std::size_t>(kHeroTypeCount);
    const std::pair<std::string_view, std::size_t> tables[] = {
        {"heroLife", h.heroLife.size()},
        {"heroMana", h.heroMana.size()},
        {"heroHungry", h.heroHungry.size()},
        {"heroFear", h.heroFear.size()},
        {"manaForSkills", h.manaForSkills.size()},
        {"names", h.names.size()},
        {"heroDescription", h.heroDescription.size()},
        {"allHeroPortraits", h.allHeroPortraits.size()}};
    // The loop below indexes five of these vectors up to the hero count, so a short one must end
    // the check here instead of being read past its end.
    for (const auto& [table, size] : tables) {
        if (size != heroes) {
            p.add(kHeroesFile, "heroes",
                  num(size) + " " + std::string(table) + " entries; one per hero (" + num(heroes) +
                      ") is needed");
            return;
        }
    }
    for (std::size_t i = 0; i < heroes; ++i) {
        // The glutton's belt halves the maximum life: a life of 1 would die of it at once.
        if (h.heroLife[i] < 2)
            p.add(kHeroesFile, entryPlace("", "heroes", "heroLife", i), "must be at least 2");
        if (h.heroMana[i] < 1)
            p.add(kHeroesFile, entryPlace("", "heroes", "heroMana", i), "must be at least 1");
        if (h.heroHungry[i] < 1)
            p.add(kHeroesFile, entryPlace("", "heroes", "heroHungry", i), "must be at least 1");
        // Fear overflows when it reaches its maximum: a maximum of 0 would overflow on every refresh.
        if (h.heroFear[i] < 1)
            p.add(kHeroesFile, entryPlace("", "heroes", "heroFear", i), "must be at least 1");
        // Both ends are allowed: with a maximum mana of 3, a cost of 0 or 3 passes and 4 is
        // refused, as that skill could not be paid for even at full mana.
        if (h.manaForSkills[i] < 0 || h.manaForSkills[i] > h.heroMana[i])
            p.add(kHeroesFile, entryPlace("", "heroes", "manaForSkills", i),
                  "the skill must cost between 0 and the hero's maximum mana");
    }
}

// The relics whose effect fires on every N-th counted play, with the controller's N for each.
std::vector<std::pair<RelicType, int>> countedRelics(const RelicPeriods& r) {
    return {{RelicType::relic_playCardAddArmor, r.relicRestoreArmorAfterPlayCard},
            {RelicType::relic_playCardAddMana, r.relicRestoreManaAfterPlayCard},
            {RelicType::relic_playCardAddHungry, r.relicRestoreHungryAfterPlayCard},
            {RelicType::relic_playCardAddFear, r.relicRestoreFearAfterPlayCard},
            {RelicType::relic_playCardAddHp, r.relicRestoreHpAfterPlayCard},
            {RelicType::relic_playCardDamageRandomEnemy, r.relicRandomEnemyDamageAfterPlayCard},
            {RelicType::relic_playCardTripleResult, r.relicTripleValue},
            {RelicType::relic_automatSkillAfterShowCard, r.relicAutomatUseSkill}};
}

// Holds the counter shown on each relic equal to the period after which its effect fires. The two
// numbers stand in different parts of the file, and a mismatch would make the relic count down to
// the wrong play.
void checkRelics(const RelicTables& r, Problems& p) {
    const auto relics = static_cast<std::size_t>(kRelicTypeCount);
    const std::pair<std::string_view, std::size_t> tables[] = {
        {"relicName", r.relicName.size()},
        {"relicDescription", r.relicDescription.size()},
        {"relicImage", r.relicImage.size()},
        {"relicCountPlayedCard", r.relicCountPlayedCard.size()}};
    for (const auto& [table, size] : tables) {
        if (size != relics) {
            p.add(kRelicsFile, "relics",
                  num(size) + " " + std::string(table) + " entries; one per relic (" + num(relics) +
                      ") is needed");
            return;
        }
    }
    const std::vector<std::pair<RelicType, int>> counted = countedRelics(r.periods);
    for (const auto& [name, field] : kRelicPeriodFields)
        if (r.periods.*field < 1) p.add(kRelicsFile, name, "an every-N number must be at least 1");
    for (std::size_t i = 0; i < relics; ++i) {
        const auto type = static_cast<RelicType>(i);
        // A relic that countedRelics does not list has no period, so 0 is expected of it. If the
        // mana period is 5, the relic_playCardAddMana row must hold 5, and 4 is reported. A new
        // counted relic has to be added to countedRelics, or its correct counter would be refused.
        const auto it =
            std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == type; });
        const int expected = it == counted.end() ? 0 : it->second;
        if (r.relicCountPlayedCard[i] != expected)
            p.add(kRelicsFile, entryPlace("", "relics", "relicCountPlayedCard", i),
                  it == counted.end() ? "this relic acts on no count of played cards; its counter must be 0"
                                      : "the counter must count down the same " + std::to_string(expected) +
                                            " plays after which the effect fires");
    }
}

void checkFloors(const FloorTables& f, Problems& p) {
    // Turns false when one of the two lists indexed below has the wrong length. Both are still
    // looked at, so one run reports both. The reward list does not touch it, because nothing
    // further down indexes that list.
    bool sized = true;
    if (f.countCardOnLevel.size() != static_cast<std::size_t>(kFloorBandCount)) {
        p.add(kFloorsFile, "countCardOnLevel",
              num(f.countCardOnLevel.size()) + " entries; one per floor band (" + num(kFloorBandCount) +
                  ") is needed");
        sized = false;
    }
    if (f.countEnemiesOnLevel.size() != static_cast<std::size_t>(kFloorCount)) {
        p.add(kFloorsFile, "countEnemiesOnLevel",
              num(f.countEnemiesOnLevel.size()) + " entries; one per floor (" + num(kFloorCount) +
                  ") is needed");
        sized = false;
    }
    // Entry k is read after floor k; no floor follows the boss floor, so its entry is optional.
    if (f.resultTypeFloor.size() < static_cast<std::size_t>(kBossFloor) ||
        f.resultTypeFloor.size() > static_cast<std::size_t>(kFloorCount))
        p.add(kFloorsFile, "resultTypeFloor",
              num(f.resultTypeFloor.size()) +
                  " entries; floors 0 to 28 each need the reward that follows them");
    if (!sized) return;
    for (std::size_t band = 0; band < f.countCardOnLevel.size(); ++band) {
        // The upper limit is the full board of the band, columns times rows: 4 columns and 3 rows
        // would hold 12 cards, so 13 would be refused.
        const int most = kFloorBandColumns[band] * kBoardRows;
        if (f.countCardOnLevel[band] > most)
            p.add(kFloorsFile, entryPlace("", "", "countCardOnLevel", band),
                  "is " + std::to_string(f.countCardOnLevel[band]) + "; a board of " +
                      std::to_string(kFloorBandColumns[band]) + " columns and at most " +
                      std::to_string(kBoardRows) + " rows holds at most " + std::to_string(most) + " cards");
    }
    for (std::size_t i = 0; i < f.countEnemiesOnLevel.size(); ++i)
        if (f.countEnemiesOnLevel[i] < 0)
            p.add(kFloorsFile, entryPlace("", "", "countEnemiesOnLevel", i), "cannot be negative");
    // Goes by floor and not by band, because floors that share a card count can differ in enemies.
    // A band that is too small is therefore reported once for each of its floors that does not
    // fit.
    for (int level = 0; level < kFloorCount; ++level) {
        const int band = floorBand(level);
        // In 64 bits: a count near the int limit must be refused, not overflow.
        const std::int64_t needed = std::int64_t(f.countEnemiesOnLevel[static_cast<std::size_t>(level)]) +
                                    (level == kBossFloor ? 1 : 2);
        if (f.countCardOnLevel[static_cast<std::size_t>(band)] < needed)
            p.add(kFloorsFile, entryPlace("", "", "countCardOnLevel", static_cast<std::size_t>(band)),
                  "floor " + std::to_string(level) + " needs room for " + std::to_string(needed) +
                      " cards (" + (level == kBossFloor ? "the boss" : "the key, the exit") +
                      " and its enemies)");
    }
    // Cells count from 0, so position n exists from n + 1 cards on. The room check above does not
    // cover this: it counts cards and takes no account of which cell the boss needs.
    if (f.countCardOnLevel[static_cast<std::size_t>(floorBand(kBossFloor))] < kBossPosition + 1)
        p.add(kFloorsFile,
              entryPlace("", "", "countCardOnLevel", static_cast<std::size_t>(floorBand(kBossFloor))),
              "the boss stands in cell " + std::to_string(kBossPosition) +
                  ", so the boss floor needs at least " + std::to_string(kBossPosition + 1) + " cards");
}

void checkUpgrades(const UpgradeTables& u, Problems& p) {
    // Equal sizes are needed before the loop, which indexes both key lists with one i.
    if (u.keys.size() != kUpgradeKeys.size()) {
        p.add(kUpgradesFile, "upgrades",
              num(u.keys.size()) + " entries; the upgrade carousel holds " + num(kUpgradeKeys.size()));
        return;
    }
    // Keys are compared place by place, so two swapped upgrades give two problems. The order
    // matters because the tables are indexed by the place in the carousel: a key in the wrong row
    // would tie a saved level to another upgrade's name and picture.
    for (std::size_t i = 0; i < u.keys.size(); ++i)
        if (u.keys[i] != kUpgradeKeys[i])
            p.add(kUpgradesFile, entryPlace("", "upgrades", "key", i),
                  "\"" + u.keys[i] + "\" stands where \"" + std::string(kUpgradeKeys[i]) + "\" belongs");
}

// ---- texts and pictures ----------------------------------------------------------------------------------

using References = std::vector<ContentReference>;

// Adds one reference per entry. The file name is put into the place here, so a reference can be
// reported without knowing which table it came from.
void addList(References& out, std::string_view file, std::string_view owner, std::string_view rows,
             std::string_view field, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        out.push_back({std::string(file) + ": " + entryPlace(owner, rows, field, i), values[i]});
}

void addOne(References& out, std::string_view file, std::string_view owner, std::string_view field,
            const std::string& value) {
    out.push_back({std::string(file) + ": " + std::string(owner) + "." + std::string(field), value});
}

// Appends to p.lines directly, since the places gathered by textKeysOf and picturesOf already
// begin with the file name.
void checkReferences(const LevelContent& content, Problems& p) {
    for (const ContentReference& r : textKeysOf(content))
        if (!r.value.starts_with(kTextKeyStart) || r.value.size() == kTextKeyStart.size())
            p.lines.push_back(r.place + ": \"" + r.value + "\" is not a text key (\"" +
                              std::string(kTextKeyStart) + "\" and a name)");
    // The test for an empty string must come first, as front() on one is undefined. "Folder/name"
    // passes; "name", "/Folder/name" and "../name" are refused, and so is any path with two dots
    // in a row.
    for (const ContentReference& r : picturesOf(content))
        if (r.value.empty() || r.value.front() == '/' || r.value.find('/') == std::string::npos ||
            r.value.find("..") != std::string::npos)
            p.lines.push_back(r.place + ": \"" + r.value + "\" is not a picture path (\"Folder/name\")");
}

} // namespace

// Floor 0 is a band of its own, then come steps of five: 1 to 5 give 1, 6 to 10 give 2, 16 to 20
// give 4, and all from 21 on give 5. A level below 0 counts as 0. The result indexes
// countCardOnLevel, so another band needs another entry there.
int floorBand(int level) {
    if (level <= 0) return 0;
    if (level <= 5) return 1;
    if (level <= 10) return 2;
    if (level <= 15) return 3;
    if (level <= 20) return 4;
    return 5;
}

// The checks run in a fixed order and none depends on the outcome of another, so one call reports
// the problems of all groups. Each one guards its own sizes, which keeps a short table from
// hurting those that follow.
std::vector<std::string> checkLevelContent(const LevelContent& content) {
    Problems p;
    checkCardTemplates(content.cards, p);
    checkHeroes(content.heroes, p);
    checkRelics(content.relics, p);
    checkFloors(content.floors, p);
    checkUpgrades(content.upgrades, p);
    checkReferences(content, p);
    return p.lines;
}

std::vector<ContentReference> textKeysOf(const LevelContent& content) {
    References out;
    for (const CardTemplateSlot& slot : kCardTemplateSlots) {
        const CardTemplateData& t = content.cards.*slot.field;
        const std::string_view rows = hasRows(slot.kind) ? "entries" : "";
        addOne(out, kCardsFile, slot.name, "mainName", t.mainName);
        // An empty description is left out for kinds that can do without one. For a kind that
        // needs it the empty string is added all the same, and checkReferences then reports it as
        // no text key.
        if (!t.description.empty() || needsDescription(slot.kind))
            addOne(out, kCardsFile, slot.name, "description", t.description);
        addList(out, kCardsFile, slot.name, rows, "cardName", t.cardName);
        addList(out, kCardsFile, slot.name, rows, "descriptionEnemy", t.descriptionEnemy);
        addList(out, kCardsFile, slot.name, rows, "descriptionSpell", t.descriptionSpell);
    }
    addList(out, kHeroesFile, "", "heroes", "names", content.heroes.names);
    addList(out, kHeroesFile, "", "heroes", "heroDescription", content.heroes.heroDescription);
    addList(out, kRelicsFile, "", "relics", "relicName", content.relics.relicName);
    addList(out, kRelicsFile, "", "relics", "relicDescription", content.relics.relicDescription);
    addList(out, kUpgradesFile, "", "upgrades", "allUpdateNames", content.upgrades.allUpdateNames);
    addList(out, kUpgradesFile, "", "upgrades", "allUpdateDesc", content.upgrades.allUpdateDesc);
    return out;
}

// Gathers the picture paths in the way textKeysOf gathers keys. The main image is added even when
// empty and so gets reported, while an empty doorClosed or mark is taken as not used by that
// template and skipped.
std::vector<ContentReference> picturesOf(const LevelContent& content) {
    References out;
    for (const CardTemplateSlot& slot : kCardTemplateSlots) {
        const CardTemplateData& t = content.cards.*slot.field;
        const std::string_view rows = hasRows(slot.kind) ? "entries" : "";
        addOne(out, kCardsFile, slot.name, "mainImage", t.mainImage);
        if (!t.doorClosed.empty()) addOne(out, kCardsFile, slot.name, "doorClosed", t.doorClosed);
        if (!t.mark.empty()) addOne(out, kCardsFile, slot.name, "mark", t.mark);
        addList(out, kCardsFile, slot.name, rows, "cardSprite", t.cardSprite);
    }
    addList(out, kHeroesFile, "", "heroes", "allHeroPortraits", content.heroes.allHeroPortraits);
    addList(out, kRelicsFile, "", "relics", "relicImage", content.relics.relicImage);
    addList(out, kUpgradesFile, "", "upgrades", "picture", content.upgrades.pictures);
    return out;
}

} // namespace mk
