/*
 * Turns the five JSON files of the level into one LevelContent and refuses them all when a file or
 * a rule fails. loadLevelContent gives each file a fresh ContentJson and the read function for its
 * table. The row readers split an array of row objects into parallel vectors, so that index i
 * means the same row in each of them. Faults stay in the reader instead of being handed back one
 * by one: a function issues a batch of reads and then asks failed(). The rules run last, on tables
 * that have all been read, and the caller's object is written after they pass.
 */
#include "game/level/content/LevelContentLoader.h"
#include "game/level/HeroEnums.h"
#include "game/level/RelicType.h"
#include "game/level/content/CardTemplateSlots.h"
#include "game/level/content/ContentJson.h"
#include "game/level/content/LevelContentRules.h"

namespace mk {
namespace {

// Rows of an enumeration-indexed table must stand in the enumeration's order: row i is member i.
template <class Enum>
bool rowFollowsEnum(ContentJson& in, const std::string& place, const char* member, Enum type, std::size_t i,
                    int count, const std::string& what, const std::string& why) {
    // The bound comes first because the message further down casts i back to Enum and asks for its
    // name, which past the last member would name nothing. With a count of 4, row 4 is already one
    // too many.
    if (i >= static_cast<std::size_t>(count)) {
        in.fail(place, "there are only " + std::to_string(count) + " " + what);
        return false;
    }
    // Comparing with the position refuses gaps, swaps and duplicates alike: a second row naming
    // member 0 stands at i = 1 and fails. A table that merely stops early passes here, since the
    // rows it has do match; for heroes and relics checkLevelContent compares the length
    // afterwards.
    if (static_cast<std::size_t>(type) == i) return true;
    in.fail(ContentJson::member(place, member), "\"" + std::string(toName(type)) + "\" stands where \"" +
                                                    std::string(toName(static_cast<Enum>(i))) +
                                                    "\" belongs (" + why + ")");
    return false;
}

using Json = ContentJson::Json;

// Calls `readRow(row, place, i)` for every element of `rows`, each of which must be an object.
template <class ReadRow>
bool forEachObjectRow(ContentJson& in, const Json& rows, const std::string& at, ReadRow readRow) {
    // Rows go in file order and the first refused one ends the walk, so a reader that appends one
    // entry per row has appended exactly i entries when it sees row i. An empty array calls
    // nothing and counts as read.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string place = ContentJson::element(at, i);
        // The row readers look members up by name, so a bare number or a nested list is turned
        // away before readRow sees it.
        if (!rows[i].is_object()) {
            in.fail(place, "must be an object");
            return false;
        }
        if (!readRow(rows[i], place, i)) return false;
    }
    return true;
}

// Enemy and boss templates list their tables as rows, one per table index.
bool readEnemyRows(ContentJson& in, const Json& rows, const std::string& at, CardTemplateData& out) {
    // Each row is spread over seven parallel vectors with one push to each, which is how a single
    // table index later reaches the sprite, value, attack and kind of the same enemy.
    const bool rowsRead =
        forEachObjectRow(in, rows, at, [&](const Json& row, const std::string& place, std::size_t) {
            in.onlyMembers(row, place,
                           {"cardSprite", "cardValue", "cardValueAttack", "cardEnemyType", "cardEnemyStatus",
                            "cardEnemyCanEat", "descriptionEnemy"});
            std::string sprite, description;
            int value = 0, attack = 0;
            // The starting values never reach the tables: all seven members are required, so a
            // read that leaves one of these untouched also marks the reader as failed and the row
            // is dropped.
            EnemyType type = EnemyType::none;
            EnemyStatus status = EnemyStatus::alive;
            CanEatEnemy canEat = CanEatEnemy::yes;
            in.text(row, place, "cardSprite", sprite, true);
            in.integer(row, place, "cardValue", value, true);
            in.integer(row, place, "cardValueAttack", attack, true);
            in.enumeration(row, place, "cardEnemyType", type, enemyTypeFromName, "EnemyType", true);
            in.enumeration(row, place, "cardEnemyStatus", status, enemyStatusFromName, "EnemyStatus", true);
            in.enumeration(row, place, "cardEnemyCanEat", canEat, canEatEnemyFromName, "CanEatEnemy", true);
            in.text(row, place, "descriptionEnemy", description, true);
            // One test covers the member check and the seven reads, whose own results are ignored.
            // It has to stand before the first push, or a faulty row would leave its placeholders
            // in the tables.
            if (in.failed()) return false;
            out.cardSprite.push_back(sprite);
            out.cardValue.push_back(value);
            out.cardValueAttack.push_back(attack);
            out.cardEnemyType.push_back(type);
            out.cardEnemyStatus.push_back(status);
            out.cardEnemyCanEat.push_back(canEat);
            out.descriptionEnemy.push_back(description);
            return true;
        });
    return rowsRead;
}

// The spell template lists one row per spell, in SpellType order: a spell's table index is its type.
bool readSpellRows(ContentJson& in, const Json& rows, const std::string& at, CardTemplateData& out) {
    const bool rowsRead =
        forEachObjectRow(in, rows, at, [&](const Json& row, const std::string& place, std::size_t i) {
            in.onlyMembers(row, place, {"spellType", "cardSprite", "cardName", "descriptionSpell"});
            SpellType type = SpellType::scout;
            std::string sprite, name, description;
            in.enumeration(row, place, "spellType", type, spellTypeFromName, "SpellType", true);
            in.text(row, place, "cardSprite", sprite, true);
            in.text(row, place, "cardName", name, true);
            in.text(row, place, "descriptionSpell", description, true);
            if (in.failed()) return false;
            // Tested after failed(), when `type` is known to come from the file and not from its
            // starting value. The type itself is not stored, because the row's position already
            // says it.
            if (!rowFollowsEnum(in, place, "spellType", type, i, kSpellTypeCount, "spell types",
                                "a spell's table index is its spell type"))
                return false;
            out.cardSprite.push_back(sprite);
            out.cardName.push_back(name);
            out.descriptionSpell.push_back(description);
            return true;
        });
    return rowsRead;
}

// Fills one template, with its tables taken either from flat lists or from rows. Optional members
// that are absent keep what `out` came in with, so it must be freshly made: value then stays 0,
// isOpen false and the lists empty.
bool readTemplate(ContentJson& in, const Json& object, const std::string& place, CardTemplateData& out) {
    // Flat lists and entries are both allowed by name at this point, since the card type that
    // decides about entries is read after this.
    in.onlyMembers(object, place,
                   {"cardType", "mainName", "description", "mainImage", "doorClosed", "mark", "value",
                    "valueAttack", "goldPurchase", "cellValue", "isOpen", "cardValue", "cardSprite",
                    "cardName", "entries"});
    in.enumeration(object, place, "cardType", out.cardType, cardTypeFromName, "CardType", true);
    in.text(object, place, "mainName", out.mainName, true);
    in.text(object, place, "description", out.description, false);
    in.text(object, place, "mainImage", out.mainImage, true);
    in.text(object, place, "doorClosed", out.doorClosed, false);
    in.text(object, place, "mark", out.mark, false);
    in.integer(object, place, "value", out.value, false);
    in.integer(object, place, "valueAttack", out.valueAttack, false);
    in.integer(object, place, "goldPurchase", out.goldPurchase, false);
    in.number(object, place, "cellValue", out.cellValue, false);
    in.boolean(object, place, "isOpen", out.isOpen, false);
    in.integers(object, place, "cardValue", out.cardValue, false);
    in.texts(object, place, "cardSprite", out.cardSprite, false);
    in.texts(object, place, "cardName", out.cardName, false);
    const Json* rows = in.arrayMember(object, place, "entries", false);
    // A null `rows` can mean that entries are absent or that something is wrong with them, and
    // failed() tells the two apart. A template without entries is complete here and answers true.
    if (in.failed() || rows == nullptr) return !in.failed();

    const std::string at = ContentJson::member(place, "entries");
    // Rows are appended to the same vectors that the flat lists have just filled. With two flat
    // sprites and three rows, cardSprite would hold five, and row 0 would have its sprite at index
    // 2 but its description at index 0.
    if (object.contains("cardValue") || object.contains("cardSprite") || object.contains("cardName")) {
        in.fail(at, "a template lists its tables either as entries or as flat lists, not both");
        return false;
    }
    // The row shape is chosen by the cardType read above, so that read must come before this. A
    // kind added here also belongs in hasRows, which decides whether a problem is placed under
    // entries.
    switch (out.cardType) {
    case CardType::enemy:
    case CardType::boss:
        return readEnemyRows(in, *rows, at, out);
    case CardType::spell:
        return readSpellRows(in, *rows, at, out);
    default:
        in.fail(at, "only the enemy, boss and spell templates have entries");
        return false;
    }
}

bool readCards(ContentJson& in, const Json& doc, CardTemplates& out) {
    // The allowed names come from the same slot table that drives the reading loop, so a new slot
    // is accepted and read without a second list to keep in step.
    std::vector<std::string_view> names;
    for (const CardTemplateSlot& slot : kCardTemplateSlots)
        names.push_back(slot.name);
    in.onlyMembers(doc, "", names);
    for (const CardTemplateSlot& slot : kCardTemplateSlots) {
        const Json* object = in.objectMember(doc, "", slot.name);
        // slot.field is a pointer to a member of CardTemplates, so this picks the template that
        // belongs to the slot's name. The first slot that cannot be read ends the loop.
        if (object == nullptr || !readTemplate(in, *object, std::string(slot.name), out.*slot.field))
            return false;
    }
    return !in.failed();
}

// One row per hero; row i must be the hero whose HeroType number is i.
bool readHeroes(ContentJson& in, const Json& doc, HeroTables& out) {
    in.onlyMembers(doc, "", {"heroes"});
    const Json* rows = in.arrayMember(doc, "", "heroes", true);
    // The array is required, so a null means a fault is already recorded, not that the file may do
    // without heroes.
    if (rows == nullptr) return false;
    const bool rowsRead =
        forEachObjectRow(in, *rows, "heroes", [&](const Json& row, const std::string& place, std::size_t i) {
            in.onlyMembers(row, place,
                           {"heroType", "heroLife", "heroMana", "heroHungry", "heroFear", "manaForSkills",
                            "names", "heroDescription", "allHeroPortraits"});
            HeroType type = HeroType::knight;
            int life = 0, mana = 0, hungry = 0, fear = 0, skill = 0;
            std::string name, description, portrait;
            in.enumeration(row, place, "heroType", type, heroTypeFromName, "HeroType", true);
            in.integer(row, place, "heroLife", life, true);
            in.integer(row, place, "heroMana", mana, true);
            in.integer(row, place, "heroHungry", hungry, true);
            in.integer(row, place, "heroFear", fear, true);
            in.integer(row, place, "manaForSkills", skill, true);
            in.text(row, place, "names", name, true);
            in.text(row, place, "heroDescription", description, true);
            in.text(row, place, "allHeroPortraits", portrait, true);
            // Nothing is pushed for a faulty row, so the eight hero vectors stay equally long;
            // code that indexes one by the size of another depends on that.
            if (in.failed()) return false;
            if (!rowFollowsEnum(in, place, "heroType", type, i, kHeroTypeCount, "heroes",
                                "rows follow the HeroType numbers"))
                return false;
            out.heroLife.push_back(life);
            out.heroMana.push_back(mana);
            out.heroHungry.push_back(hungry);
            out.heroFear.push_back(fear);
            out.manaForSkills.push_back(skill);
            out.names.push_back(name);
            out.heroDescription.push_back(description);
            out.allHeroPortraits.push_back(portrait);
            return true;
        });
    return rowsRead;
}

// One row per relic; row i must be the relic whose RelicType number is i. Then the controller's periods.
bool readRelics(ContentJson& in, const Json& doc, RelicTables& out) {
    // The periods stand beside the relics array at the top level of the file, one member for each
    // entry of kRelicPeriodFields, so their names join the allowed ones.
    std::vector<std::string_view> members{"relics"};
    for (const RelicPeriodField& period : kRelicPeriodFields)
        members.push_back(period.name);
    in.onlyMembers(doc, "", members);
    const Json* rows = in.arrayMember(doc, "", "relics", true);
    if (rows == nullptr) return false;
    const bool rowsRead =
        forEachObjectRow(in, *rows, "relics", [&](const Json& row, const std::string& place, std::size_t i) {
            in.onlyMembers(
                row, place,
                {"relicType", "relicName", "relicDescription", "relicImage", "relicCountPlayedCard"});
            RelicType type = RelicType::relic_addMaxHP;
            std::string name, description, image;
            int period = 0;
            in.enumeration(row, place, "relicType", type, relicTypeFromName, "RelicType", true);
            in.text(row, place, "relicName", name, true);
            in.text(row, place, "relicDescription", description, true);
            in.text(row, place, "relicImage", image, true);
            in.integer(row, place, "relicCountPlayedCard", period, true);
            if (in.failed()) return false;
            if (!rowFollowsEnum(in, place, "relicType", type, i, kRelicTypeCount, "relics",
                                "rows follow the RelicType numbers"))
                return false;
            out.relicName.push_back(name);
            out.relicDescription.push_back(description);
            out.relicImage.push_back(image);
            out.relicCountPlayedCard.push_back(period);
            return true;
        });
    if (!rowsRead) return false;
    // `field` points to a member of RelicPeriods, so the name and the place it is stored come from
    // one table entry. checkRelics later compares these numbers with the counters of the rows,
    // which is why both must be read from the file.
    for (const auto& [name, field] : kRelicPeriodFields)
        in.integer(doc, "", name, out.periods.*field, true);
    return !in.failed();
}

// Takes the three lists at whatever length they have. checkFloors holds them to the number of
// bands and floors, so nothing may index them by floor before that check.
bool readFloors(ContentJson& in, const Json& doc, FloorTables& out) {
    in.onlyMembers(doc, "", {"countCardOnLevel", "countEnemiesOnLevel", "resultTypeFloor"});
    in.integers(doc, "", "countCardOnLevel", out.countCardOnLevel, true);
    in.integers(doc, "", "countEnemiesOnLevel", out.countEnemiesOnLevel, true);
    in.enumerations(doc, "", "resultTypeFloor", out.resultTypeFloor, resultTypeFromName, "ResultType", true);
    return !in.failed();
}

bool readUpgrades(ContentJson& in, const Json& doc, UpgradeTables& out) {
    in.onlyMembers(doc, "", {"upgrades"});
    const Json* rows = in.arrayMember(doc, "", "upgrades", true);
    if (rows == nullptr) return false;
    // The row index is left unused: an upgrade carries a save key and no enumeration member.
    // checkUpgrades compares the keys with their expected order once the table is whole.
    const bool rowsRead =
        forEachObjectRow(in, *rows, "upgrades", [&](const Json& row, const std::string& place, std::size_t) {
            in.onlyMembers(row, place, {"key", "allUpdateNames", "allUpdateDesc", "picture"});
            std::string key, name, description, picture;
            in.text(row, place, "key", key, true);
            in.text(row, place, "allUpdateNames", name, true);
            in.text(row, place, "allUpdateDesc", description, true);
            in.text(row, place, "picture", picture, true);
            if (in.failed()) return false;
            out.keys.push_back(key);
            out.allUpdateNames.push_back(name);
            out.allUpdateDesc.push_back(description);
            out.pictures.push_back(picture);
            return true;
        });
    return rowsRead;
}

// Parses one file of content/level/ with its reader; false with `error` set on any fault.
template <class Table>
bool readFile(const std::filesystem::path& contentDir, std::string_view file, Table& table,
              bool (*read)(ContentJson&, const Json&, Table&), std::string& error) {
    // The name serves twice, as the prefix of fault messages and as the path below contentDir. A
    // new reader per file keeps a fault from being reported under another file's name.
    ContentJson in{std::string(file)};
    Json doc;
    // The result of `read` is dropped on purpose of failed(), which also covers a parse that went
    // wrong. A read function that gives up must therefore have recorded a fault, or the file would
    // count as read.
    if (in.parseFile(contentDir / std::filesystem::path(file), doc)) read(in, doc, table);
    if (!in.failed()) return true;
    error = in.error();
    return false;
}

} // namespace

bool loadLevelContent(const std::filesystem::path& contentDir, LevelContent& out, std::string& error) {
    // Everything is read into a local object, so a fault in the last file leaves `out` untouched
    // although four tables were already filled.
    LevelContent content;
    error.clear();
    // The chain stops at the first file with a fault, so `error` then holds that one message. The
    // rules are not tried on partly read tables.
    if (!readFile(contentDir, kCardsFile, content.cards, readCards, error) ||
        !readFile(contentDir, kHeroesFile, content.heroes, readHeroes, error) ||
        !readFile(contentDir, kRelicsFile, content.relics, readRelics, error) ||
        !readFile(contentDir, kFloorsFile, content.floors, readFloors, error) ||
        !readFile(contentDir, kUpgradesFile, content.upgrades, readUpgrades, error))
        return false;

    const std::vector<std::string> problems = checkLevelContent(content);
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            // `error` is still empty after five good files, so the first problem gets no line
            // break before it and the text has none at its end: two problems give "a\nb".
            if (!error.empty()) error += '\n';
            error += problem;
        }
        return false;
    }
    out = std::move(content);
    return true;
}

} // namespace mk
