// The level's tables as the game ships them: they load; they are long enough for every index the floor
// rolls can give and keep the other conditions the level's rules rely on; every picture they name is in
// the picture list and every text they name is in all eleven languages. A broken copy of the files is
// refused with a line that names the file and the field.
#include "game/level/content/CardTemplateSlots.h"
#include "game/level/content/LevelContentLoader.h"
#include "game/level/content/LevelContentRules.h"
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace mk {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The folder comes from a compile-time macro. The tests read level/, locale/ and art.json beneath
// it, and the icon test looks for node_modules beside it.
const fs::path kContentDir = MURKHOLD_CONTENT_DIR;
// Each name serves twice, as the stem of a file in locale/ and as the end of a "Flags/" picture
// path, so spelling and capitals must match both.
const std::vector<std::string> kLanguages = {"English",    "Chinese", "Russian", "Spanish",
                                             "Portuguese", "French",  "German",  "Turkish",
                                             "Japanese",   "Korean",  "Polish"};

// With exceptions turned off, text that does not parse gives a discarded value instead of a throw.
// A file that cannot be opened ends the same way. Such a value is no object and contains nothing,
// so callers can test it with is_object or contains.
Json readJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in, nullptr, false);
}

// The shipped tables, loaded once for all tests.
struct Shipped {
    LevelContent content;
    bool loaded = false;
    std::string error;
};
// The first call loads the files and later calls return the same object, so the tests may run in
// any order or alone. The lambda lets the object be filled in by the loader and still be const
// afterwards.
const Shipped& shipped() {
    static const Shipped s = [] {
        Shipped r;
        r.loaded = loadLevelContent(kContentDir, r.content, r.error);
        return r;
    }();
    return s;
}
// This does not look at the load result. A failed load is reported with its error text by the
// first test below.
const LevelContent& tables() {
    return shipped().content;
}

TEST(LevelContentTables, ShippedFilesLoadAndKeepEveryRule) {
    EXPECT_TRUE(shipped().loaded) << shipped().error;
    // The error text must stay empty on success, so a load that returns true and still leaves a
    // complaint fails here.
    EXPECT_EQ(shipped().error, "");
}

TEST(LevelContentTables, EnemyTablesReachTheDeepestTierAndEveryTierCanEndAShowFriendReroll) {
    const CardTemplateData& e = tables().cards.card_enemy;
    const std::size_t n = e.cardSprite.size();
    // This is an ASSERT because the loops below index up to entry 25 and beyond. The last tier
    // starts at 25 and would be empty with fewer than 26 rows.
    ASSERT_GE(n, 26u);
    for (std::size_t size : {e.cardValue.size(), e.cardValueAttack.size(), e.cardEnemyType.size(),
                             e.cardEnemyStatus.size(), e.cardEnemyCanEat.size(), e.descriptionEnemy.size()})
        EXPECT_EQ(size, n);
    // Tiers are half-open ranges of five rows, and the last takes whatever remains from 25 on.
    // With exactly 26 rows it holds entry 25 alone.
    const std::size_t tiers[][2] = {{0, 5}, {5, 10}, {10, 15}, {15, 20}, {20, 25}, {25, n}};
    for (const auto& [first, end] : tiers) {
        // Counts the rows of the tier that a showFriend reroll could settle on. At zero, as with
        // five showFriend rows out of five, no draw from that tier could end the reroll.
        int plain = 0;
        for (std::size_t i = first; i < end; ++i)
            plain += e.cardEnemyType[i] != EnemyType::showFriend;
        EXPECT_GT(plain, 0) << "tier " << first << ".." << end - 1;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The comparison relies on the order of EnemyType, where kinds after powerUpFromNewEnemy
        // are taken for bosses. An ordinary kind added behind it would fail here until this bound
        // moves too.
        EXPECT_LE(e.cardEnemyType[i], EnemyType::powerUpFromNewEnemy) << "enemy " << i << " has a boss kind";
        EXPECT_GE(e.cardValue[i], 1) << "enemy " << i;
    }
    // The set drops duplicates, so equal sizes mean no picture is shared. Two enemies with one
    // picture among 26 would leave 25.
    std::set<std::string> pictures(e.cardSprite.begin(), e.cardSprite.end());
    EXPECT_EQ(pictures.size(), n) << "each enemy has its own picture, so a saved hand card finds it again";
}

TEST(LevelContentTables, DifficultyNeverFallsFromOneFloorOrTierToTheNext) {
    const CardTemplateData& e = tables().cards.card_enemy;
    double previous = 0;
    // Six windows of five rows are summed, starting at 0, 5, 10, 15, 20 and 25. The last one reads
    // entries 25 to 29, so both tables need 30 rows here, more than the 26 the tier test asks for.
    for (std::size_t first = 0; first < 30; first += 5) {
        const double life =
            std::accumulate(e.cardValue.begin() + first, e.cardValue.begin() + first + 5, 0.0);
        const double attack =
            std::accumulate(e.cardValueAttack.begin() + first, e.cardValueAttack.begin() + first + 5, 0.0);
        // Only the sum of life and attack has to hold or rise. A tier may lose 2 life in total if
        // it gains 2 or more attack, and an equal sum passes.
        EXPECT_GE(life + attack, previous) << "tier from entry " << first;
        previous = life + attack;
    }
    const std::vector<int>& enemies = tables().floors.countEnemiesOnLevel;
    // The last entry, floor 29, is left out because the boss floor may hold fewer enemies than the
    // floor before it. Equal neighbours count as sorted.
    EXPECT_TRUE(std::is_sorted(enemies.begin(), enemies.end() - 1)) << "floors 0 to 28";
    EXPECT_TRUE(
        std::is_sorted(tables().floors.countCardOnLevel.begin(), tables().floors.countCardOnLevel.end()));
}

TEST(LevelContentTables, TheBossFloorDrawsTheThreeBossesWithRulesOfTheirOwn) {
    const CardTemplateData& b = tables().cards.card_boss;
    ASSERT_EQ(b.cardSprite.size(), 3u);
    for (std::size_t size : {b.cardValue.size(), b.cardValueAttack.size(), b.cardEnemyType.size(),
                             b.cardEnemyStatus.size(), b.cardEnemyCanEat.size(), b.descriptionEnemy.size()})
        EXPECT_EQ(size, 3u);
    // Comparing sets leaves the order of the rows free. Since there are exactly three rows, each
    // boss kind must still appear once, because a repeated kind would leave the set one short.
    EXPECT_EQ(std::set<EnemyType>(b.cardEnemyType.begin(), b.cardEnemyType.end()),
              (std::set<EnemyType>{EnemyType::bossOgre, EnemyType::bossGhost, EnemyType::bossEvilEye}));
    // No boss falls to two strikes of the strongest weapon.
    const int strongest = tables().cards.card_weapon.cardValue.back();
    // The bound is strict: against a strongest weapon of 10, a boss needs at least 21 life, since
    // 20 would fall to two strikes.
    for (int life : b.cardValue)
        EXPECT_GT(life, 2 * strongest);
}

TEST(LevelContentTables, WeaponsHaveThirtyThreeDistinctPicturesGroupedByStrength) {
    const CardTemplateData& w = tables().cards.card_weapon;
    EXPECT_GE(w.cardValue.size(), 9u);
    ASSERT_EQ(w.cardSprite.size(), 33u);
    EXPECT_EQ(std::set<std::string>(w.cardSprite.begin(), w.cardSprite.end()).size(), 33u);
    // value -> [first, end) of its picture group
    const std::map<int, std::pair<int, int>> groups = {{2, {0, 3}},   {3, {3, 5}},   {4, {5, 9}},
                                                       {5, {9, 13}},  {6, {13, 17}}, {7, {17, 21}},
                                                       {8, {21, 25}}, {9, {25, 29}}, {10, {29, 33}}};
    for (std::size_t i = 0; i < w.cardValue.size(); ++i)
        EXPECT_TRUE(groups.contains(w.cardValue[i]))
            << "weapon " << i << " of strength " << w.cardValue[i] << " would keep the template's picture";
    // The boss test takes the last weapon as the strongest, so this order has to hold for that
    // test to mean anything.
    EXPECT_TRUE(std::is_sorted(w.cardValue.begin(), w.cardValue.end()));
}

TEST(LevelContentTables, EveryArmorValueHasAPictureAndANameAndTheDeepestRollsStayInTheTables) {
    const CardTemplateData& a = tables().cards.card_armor;
    const std::size_t pictures = a.cardSprite.size();
    EXPECT_GE(pictures, 9u);
    // The value table must be at least as long as the picture list, because the deepest floors use
    // the picture count as the bound of their roll into it. A tenth picture therefore calls for a
    // tenth value.
    EXPECT_GE(a.cardValue.size(),
              std::max<std::size_t>(9, pictures)); // floors 25+ draw up to the picture count
    EXPECT_EQ(a.cardName.size(), a.cardValue.size());
    for (std::size_t i = 0; i < a.cardValue.size(); ++i) {
        // An armor of value v shows picture v - 2, so 2 is the lowest value with a picture.
        EXPECT_GE(a.cardValue[i], 2) << "armor " << i;
        // Value 10 needs picture 8, so nine pictures are enough, while value 11 would need picture
        // 9. A value below 2 turns into a huge number in the cast and fails here as well, instead
        // of passing as negative.
        EXPECT_LT(static_cast<std::size_t>(a.cardValue[i] - 2), pictures) << "armor " << i;
    }
    EXPECT_TRUE(std::is_sorted(a.cardValue.begin(), a.cardValue.end()));
}

TEST(LevelContentTables, SpellHeroRelicAndUpgradeTablesHoldOneEntryEach) {
    const CardTemplateData& s = tables().cards.card_spell;
    const HeroTables& h = tables().heroes;
    const RelicTables& r = tables().relics;
    const UpgradeTables& u = tables().upgrades;
    // Each pair is the actual size followed by the expected one. A failure reports only the
    // position in this list, counted from 0, so "table 3" is heroLife and "table 11" is relicName.
    const std::pair<std::size_t, std::size_t> sizes[] = {{s.cardSprite.size(), 14},
                                                         {s.cardName.size(), 14},
                                                         {s.descriptionSpell.size(), 14},
                                                         {h.heroLife.size(), 6},
                                                         {h.heroMana.size(), 6},
                                                         {h.heroHungry.size(), 6},
                                                         {h.heroFear.size(), 6},
                                                         {h.manaForSkills.size(), 6},
                                                         {h.names.size(), 6},
                                                         {h.heroDescription.size(), 6},
                                                         {h.allHeroPortraits.size(), 6},
                                                         {r.relicName.size(), 27},
                                                         {r.relicDescription.size(), 27},
                                                         {r.relicImage.size(), 27},
                                                         {r.relicCountPlayedCard.size(), 27},
                                                         {u.keys.size(), 8},
                                                         {u.allUpdateNames.size(), 8},
                                                         {u.allUpdateDesc.size(), 8},
                                                         {u.pictures.size(), 8}};
    for (std::size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(sizes[i].first, sizes[i].second) << "table " << i;
}

TEST(LevelContentTables, HeroesStartAliveAndCanAffordTheirSkill) {
    const HeroTables& h = tables().heroes;
    ASSERT_EQ(h.heroLife.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        // The halving is integer division: a life of 1 would become 0, so the smallest start that
        // passes is 2, and 3 also leaves 1.
        EXPECT_GE(h.heroLife[i] / 2, 1) << "hero " << i << " must survive the glutton's belt";
        EXPECT_GE(h.heroHungry[i], 1) << "hero " << i;
        EXPECT_GE(h.heroFear[i], 1) << "hero " << i;
        // Equality is allowed, so a hero may spend the whole starting mana on one use of the
        // skill.
        EXPECT_LE(h.manaForSkills[i], h.heroMana[i]) << "hero " << i;
    }
    // Every hero differs from every other in its numbers.
    std::set<std::vector<int>> stats;
    // Each hero becomes one vector of five numbers, and the set merges equal vectors. Heroes may
    // share some numbers, but two alike in all five would leave 5 entries.
    for (std::size_t i = 0; i < 6; ++i)
        stats.insert({h.heroLife[i], h.heroMana[i], h.heroHungry[i], h.heroFear[i], h.manaForSkills[i]});
    EXPECT_EQ(stats.size(), 6u);
}

TEST(LevelContentTables, RelicCountersCountDownTheSamePlaysAsTheirEffects) {
    const RelicTables& r = tables().relics;
    ASSERT_EQ(r.relicCountPlayedCard.size(), 27u);
    const RelicPeriods& p = r.periods;
    // The keys are relic positions in the table and the values are the periods their effects use.
    // The period is stored in two places, and this map ties the counter in the relic's row to the
    // one the effect reads.
    const std::map<int, int> counted = {{11, p.relicRestoreArmorAfterPlayCard},
                                        {12, p.relicRestoreManaAfterPlayCard},
                                        {13, p.relicRestoreHungryAfterPlayCard},
                                        {14, p.relicRestoreFearAfterPlayCard},
                                        {15, p.relicRestoreHpAfterPlayCard},
                                        {16, p.relicRandomEnemyDamageAfterPlayCard},
                                        {17, p.relicTripleValue},
                                        {20, p.relicAutomatUseSkill}};
    for (int t = 0; t < 27; ++t) {
        const auto it = counted.find(t);
        // A relic outside the map must hold 0, so relics 18 and 19 are checked for having no
        // counter although their neighbours 17 and 20 have one.
        EXPECT_EQ(r.relicCountPlayedCard[static_cast<std::size_t>(t)], it == counted.end() ? 0 : it->second)
            << "relic " << t;
        if (it != counted.end()) {
            // A period of 0 would look the same as a relic that counts nothing, and the comparison
            // above would accept it if both places held 0.
            EXPECT_GT(it->second, 0) << "relic " << t;
        }
    }
}

TEST(LevelContentTables, EveryBoardHasRoomForItsKeyExitAndEnemies) {
    const FloorTables& f = tables().floors;
    ASSERT_EQ(f.countCardOnLevel.size(), 6u);
    ASSERT_EQ(f.countEnemiesOnLevel.size(), 30u);
    // The boss floor needs no entry, so 29 rewards are enough for 30 floors.
    EXPECT_GE(f.resultTypeFloor.size(), 29u); // the reward after each of floors 0 to 28
    // The expected bands are written out by hand so that floorBand is checked against something
    // other than itself. Floor 0 stands alone, bands 1 to 4 cover five floors each, and band 5
    // covers the nine floors 21 to 29.
    const int band[30] = {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3,
                          3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    for (int level = 0; level < 30; ++level) {
        EXPECT_EQ(floorBand(level), band[level]);
        const int fixed = level == 29 ? 1 : 2; // the boss, or the key and the exit
        // All floors of a band share one board size, so the floor with the most enemies decides
        // it. A floor with 2 enemies, a key and an exit needs 4 cells.
        EXPECT_GE(f.countCardOnLevel[band[level]], fixed + f.countEnemiesOnLevel[level]) << "floor " << level;
    }
    EXPECT_GE(f.countCardOnLevel[5], 8) << "the boss stands in the eighth cell";
}

TEST(LevelContentTables, EveryPictureIsInThePictureList) {
    const Json art = readJson(kContentDir / "art.json");
    ASSERT_TRUE(art.contains("pictures"));
    const Json& pictures = art["pictures"];
    const std::vector<ContentReference> named = picturesOf(tables());
    // Without this floor on the count, an empty list from picturesOf would let the loop below pass
    // without checking anything.
    EXPECT_GT(named.size(), 100u);
    for (const ContentReference& r : named) {
        // This must stop the test, because the lookup on the next line reads a const object, where
        // a missing key is undefined behaviour.
        ASSERT_TRUE(pictures.contains(r.value)) << r.place << ": \"" << r.value << "\" is not in art.json";
        const std::string icon = pictures[r.value].get<std::string>();
        EXPECT_TRUE(icon.starts_with("game-icons:")) << r.place << " is drawn with " << icon;
    }
    // Flags are named by the language list and not by the level tables, so picturesOf does not
    // cover them. They are checked for presence only, since their icons need not come from the
    // game-icons set.
    for (const std::string& language : kLanguages)
        EXPECT_TRUE(pictures.contains("Flags/" + language)) << language;
}

TEST(LevelContentTables, EveryIconNamedForTheLevelIsInTheInstalledIconSets) {
    const fs::path sets = kContentDir.parent_path() / "node_modules" / "@iconify-json";
    // The icon packages are a separate install, so a machine without them skips the test instead
    // of failing it.
    if (!fs::exists(sets / "game-icons" / "icons.json"))
        GTEST_SKIP() << "the icon packages are not installed";
    std::map<std::string, Json> iconSets;
    for (const std::string prefix : {"game-icons", "flag"})
        iconSets[prefix] = readJson(sets / prefix / "icons.json");
    const Json pictures = readJson(kContentDir / "art.json")["pictures"];
    // Level pictures and flags go into one list, so both are resolved by the same loop.
    std::vector<std::string> paths;
    for (const ContentReference& r : picturesOf(tables()))
        paths.push_back(r.value);
    for (const std::string& language : kLanguages)
        paths.push_back("Flags/" + language);
    for (const std::string& path : paths) {
        // A path missing from the list yields an empty string, which has no colon, so the
        // assertion below reports it by path.
        const std::string icon = pictures.value(path, "");
        const std::size_t colon = icon.find(':');
        ASSERT_NE(colon, std::string::npos) << path;
        // The text before the colon selects the set and the rest is the icon's name, so
        // "flag:name" looks up "name" in the flag set.
        const Json& set = iconSets[icon.substr(0, colon)];
        const std::string name = icon.substr(colon + 1);
        // Iconify keeps alternative names under "aliases", apart from "icons", and either one
        // counts as found. A set without aliases falls back to an empty object.
        EXPECT_TRUE(set["icons"].contains(name) || set.value("aliases", Json::object()).contains(name))
            << path << " names the missing icon " << icon;
    }
}

TEST(LevelContentTables, EveryTextIsInAllElevenLanguages) {
    const std::vector<ContentReference> keys = textKeysOf(tables());
    // Guards against a textKeysOf that returns little or nothing, which would make every language
    // pass unchecked.
    EXPECT_GT(keys.size(), 150u);
    for (const std::string& language : kLanguages) {
        const Json texts = readJson(kContentDir / "locale" / (language + ".json"));
        // A locale file that is missing or does not parse arrives as a discarded value and stops
        // here with the language's name.
        ASSERT_TRUE(texts.is_object()) << language;
        for (const ContentReference& r : keys) {
            const auto it = texts.find(r.value);
            // Stops the test before the iterator is dereferenced on the next line, which would be
            // invalid at the end position.
            ASSERT_NE(it, texts.end()) << language << " lacks " << r.value << " (" << r.place << ")";
            EXPECT_TRUE(it->is_string() && !it->get<std::string>().empty()) << language << ": " << r.value;
        }
    }
}

// ---- broken copies -------------------------------------------------------------------------------------

// A copy of the shipped level files in the test's own data folder, one file changed.
class BrokenCopy {
  public:
    BrokenCopy() {
        // The counter gives each copy made in one process a folder of its own, so two copies alive
        // together do not overwrite each other.
        static int counter = 0;
        const char* data = std::getenv("MURKHOLD_DATA_DIR");
        dir_ = fs::path(data != nullptr ? data : fs::temp_directory_path().string()) /
               ("level-content-" + std::to_string(++counter));
        // The counter starts again at 1 in each process, so a folder left by an interrupted run
        // could carry the same name. Its files would also make copy_file fail, since that refuses
        // to overwrite.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "level");
        // Only the JSON files under level/ are copied. The art list and the locale files are not
        // needed by these loads.
        for (const auto& entry : fs::directory_iterator(kContentDir / "level"))
            if (entry.path().extension() == ".json")
                fs::copy_file(entry.path(), dir_ / "level" / entry.path().filename());
    }
    ~BrokenCopy() {
        std::error_code ec;
        // The error_code form reports a failed delete without throwing, and an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(dir_, ec);
    }
    // Reads the copy, lets the caller change the parsed document and writes it back. The result
    // stays well-formed JSON, so cases that need broken syntax use write instead.
    void edit(const std::string& file, const std::function<void(Json&)>& change) {
        Json doc = readJson(dir_ / "level" / file);
        change(doc);
        write(file, doc.dump(2));
    }
    void write(const std::string& file, const std::string& text) {
        // Opening replaces the old text, and the temporary stream is flushed and closed at the end
        // of this statement, so the loader that runs next sees the complete file.
        std::ofstream(dir_ / "level" / file) << text;
    }
    void remove(const std::string& file) { fs::remove(dir_ / "level" / file); }
    const fs::path& dir() const { return dir_; }

  private:
    fs::path dir_;
};

struct Breakage {
    // This also becomes the test's name once its punctuation and spaces are replaced, so two
    // entries must not become equal that way.
    const char* what;
    std::function<void(BrokenCopy&)> breakIt;
    std::vector<std::string> mentions; // the error names these
};

void editJson(BrokenCopy& copy, const char* file, const std::function<void(Json&)>& change) {
    copy.edit(file, change);
}

const std::vector<Breakage>& breakages() {
    // The list is built on first use, so it is there whenever the suite is registered or a test
    // looks up its entry. Tests refer to entries by position.
    static const std::vector<Breakage> list = {
        {"an enemy table one short of the deepest tier",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) {
                 Json& rows = d["card_enemy"]["entries"];
                 // Erasing from position 25 keeps rows 0 to 24, which is 25 rows, one fewer than
                 // the minimum of 26.
                 rows.erase(rows.begin() + 25, rows.end());
             });
         },
         {"level/cards.json", "card_enemy.entries", "at least 26"}},
        {"a tier of showFriend enemies only",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) {
                 // Rows 5 to 9 are exactly the second tier, so the other tiers keep their kinds
                 // and the message has to name this range.
                 for (int i = 5; i < 10; ++i)
                     d["card_enemy"]["entries"][i]["cardEnemyType"] = "showFriend";
             });
         },
         {"level/cards.json", "entries 5 to 9", "showFriend"}},
        {"a boss kind among the enemies",
         [](BrokenCopy& c) {
             editJson(c, "cards.json",
                      [](Json& d) { d["card_enemy"]["entries"][0]["cardEnemyType"] = "bossOgre"; });
         },
         {"card_enemy.entries[0].cardEnemyType", "boss kind"}},
        {"two bosses",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) { d["card_boss"]["entries"].erase(2); });
         },
         {"card_boss.entries", "exactly 3"}},
        {"a weapon picture missing",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) { d["card_weapon"]["cardSprite"].erase(32); });
         },
         {"card_weapon.cardSprite", "33"}},
        {"a weapon stronger than any picture group",
         [](BrokenCopy& c) {
             // Strength 11 is the first above the last picture group, which belongs to 10.
             editJson(c, "cards.json", [](Json& d) { d["card_weapon"]["cardValue"][8] = 11; });
         },
         {"card_weapon.cardValue[8]", "no picture group"}},
        {"an armor value without its picture",
         [](BrokenCopy& c) {
             // Value 11 minus 2 asks for picture 9, which is the number the message must show.
             editJson(c, "cards.json", [](Json& d) { d["card_armor"]["cardValue"][8] = 11; });
         },
         {"card_armor.cardValue[8]", "picture 9"}},
        {"spells out of SpellType order",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) {
                 std::swap(d["card_spell"]["entries"][0], d["card_spell"]["entries"][1]);
             });
         },
         {"card_spell.entries[0].spellType", "\"charm\" stands where \"scout\" belongs"}},
        {"an exit that starts open",
         [](BrokenCopy& c) { editJson(c, "cards.json", [](Json& d) { d["card_exit"]["isOpen"] = true; }); },
         {"card_exit.isOpen"}},
        {"a misspelt member",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) {
                 // The misspelt member is added and the right one removed, as a typing error would
                 // do. The error must name the unknown member and not merely report that cellValue
                 // is absent.
                 d["card_food"]["cellvalue"] = 1.0;
                 d["card_food"].erase("cellValue");
             });
         },
         {"level/cards.json", "card_food.cellvalue", "not a member"}},
        {"an unknown ability",
         [](BrokenCopy& c) {
             editJson(c, "cards.json",
                      [](Json& d) { d["card_enemy"]["entries"][3]["cardEnemyType"] = "fly"; });
         },
         {"card_enemy.entries[3].cardEnemyType", "\"fly\" is not a member of EnemyType"}},
        {"a number written as text",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) { d["card_enemy"]["entries"][4]["cardValue"] = "3"; });
         },
         {"card_enemy.entries[4].cardValue", "whole number"}},
        {"heroes out of HeroType order",
         [](BrokenCopy& c) {
             editJson(c, "heroes.json", [](Json& d) { std::swap(d["heroes"][1], d["heroes"][2]); });
         },
         {"level/heroes.json", "heroes[1].heroType", "\"mage\" stands where \"vampire\" belongs"}},
        {"a skill dearer than the hero's mana",
         [](BrokenCopy& c) {
             editJson(c, "heroes.json", [](Json& d) { d["heroes"][5]["manaForSkills"] = 99; });
         },
         {"heroes[5].manaForSkills"}},
        {"a relic missing",
         [](BrokenCopy& c) { editJson(c, "relics.json", [](Json& d) { d["relics"].erase(26); }); },
         {"level/relics.json", "relics", "27"}},
        {"a relic counter out of step with its effect",
         [](BrokenCopy& c) {
             // Only the effect's period changes. The counter in relic 11's own row stays as
             // shipped, so the two places disagree.
             editJson(c, "relics.json", [](Json& d) { d["relicRestoreArmorAfterPlayCard"] = 4; });
         },
         {"relics[11].relicCountPlayedCard", "4"}},
        {"a board too small for its key, exit and enemies",
         [](BrokenCopy& c) { editJson(c, "floors.json", [](Json& d) { d["countCardOnLevel"][0] = 3; }); },
         {"level/floors.json", "countCardOnLevel[0]", "floor 0 needs room for 4 cards"}},
        {"a floor without enemy count",
         [](BrokenCopy& c) {
             editJson(c, "floors.json", [](Json& d) { d["countEnemiesOnLevel"].erase(29); });
         },
         {"countEnemiesOnLevel", "30"}},
        {"too few rewards",
         [](BrokenCopy& c) {
             editJson(c, "floors.json", [](Json& d) {
                 Json& rewards = d["resultTypeFloor"];
                 // Ten rewards remain, enough for floors 0 to 9 and too few for the 29 floors that
                 // give one.
                 rewards.erase(rewards.begin() + 10, rewards.end());
             });
         },
         {"resultTypeFloor", "floors 0 to 28"}},
        {"an unknown reward",
         [](BrokenCopy& c) {
             editJson(c, "floors.json", [](Json& d) { d["resultTypeFloor"][2] = "treasure"; });
         },
         {"resultTypeFloor[2]", "ResultType"}},
        {"upgrades out of order",
         [](BrokenCopy& c) {
             editJson(c, "upgrades.json", [](Json& d) { std::swap(d["upgrades"][0], d["upgrades"][1]); });
         },
         {"level/upgrades.json", "upgrades[0].key", "UpdateFood"}},
        {"a text that is no key",
         [](BrokenCopy& c) {
             editJson(c, "relics.json", [](Json& d) { d["relics"][3]["relicName"] = "Iron Stomach"; });
         },
         {"level/relics.json: relics[3].relicName", "not a text key"}},
        {"a file that is not JSON",
         [](BrokenCopy& c) { c.write("floors.json", "{\"countCardOnLevel\": [6, 8,]}"); },
         {"level/floors.json", "parse error"}},
        {"a missing file",
         [](BrokenCopy& c) { c.remove("upgrades.json"); },
         {"level/upgrades.json", "cannot be read"}},
        {"a board of ten million cards",
         [](BrokenCopy& c) {
             // Ten million fits in an int, so the refusal has to come from a range check and not
             // from the conversion.
             editJson(c, "floors.json", [](Json& d) { d["countCardOnLevel"][5] = 10000000; });
         },
         {"level/floors.json", "countCardOnLevel[5]", "is 10000000, out of range"}},
        {"a board larger than its columns and three rows",
         [](BrokenCopy& c) { editJson(c, "floors.json", [](Json& d) { d["countCardOnLevel"][0] = 10; }); },
         {"level/floors.json", "countCardOnLevel[0]", "3 columns and at most 3 rows holds at most 9 cards"}},
        {"an enemy count at the int limit",
         [](BrokenCopy& c) {
             // The value is a valid int, but adding the key and the exit to it in int arithmetic
             // would overflow.
             editJson(c, "floors.json", [](Json& d) { d["countEnemiesOnLevel"][3] = 2147483647; });
         },
         {"level/floors.json", "countEnemiesOnLevel[3]", "out of range"}},
        {"a count beyond 64 bits",
         [](BrokenCopy& c) { c.write("floors.json", R"({"countCardOnLevel": [18446744073709551615]})"); },
         {"level/floors.json", "countCardOnLevel[0]", "out of range"}},
        {"a hero of a hundred thousand lives",
         [](BrokenCopy& c) {
             editJson(c, "heroes.json", [](Json& d) { d["heroes"][0]["heroLife"] = 100000; });
         },
         {"level/heroes.json", "heroLife", "between -9999 and 9999"}},
        {"a price beyond any purse",
         [](BrokenCopy& c) {
             editJson(c, "cards.json", [](Json& d) { d["card_food"]["cellValue"] = 1e30; });
         },
         {"level/cards.json", "card_food.cellValue", "out of range"}},
        {"a table of a thousand and one entries",
         [](BrokenCopy& c) {
             // Strength 3 has a picture group and equal values are sorted, so the length, one
             // above the limit of 1000, is what is wrong with this table.
             editJson(c, "cards.json",
                      [](Json& d) { d["card_weapon"]["cardValue"] = Json(std::vector<int>(1001, 3)); });
         },
         {"level/cards.json", "card_weapon.cardValue",
          "holds 1001 entries; a table of the level holds at most 1000"}},
        {"a FIFO in place of a file",
         [](BrokenCopy& c) {
             // The regular file has to go first, because mkfifo fails when the path already
             // exists.
             c.remove("relics.json");
             // Opening a FIFO for reading normally waits for a writer, so a loader that simply
             // opened it would hang the test. The ASSERT leaves only this lambda, and the test
             // that called it goes on.
             ASSERT_EQ(::mkfifo((c.dir() / "level" / "relics.json").c_str(), 0644), 0);
         },
         {"level/relics.json", "is a FIFO (named pipe), not a file"}},
    };
    return list;
}

// Tables filled by code pass the same checks without overflow: counts at the int limits are refused.
TEST(LevelContentTables, CountsAtTheIntLimitsAreRefusedWithoutOverflow) {
    for (const int extreme : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        LevelContent content;
        std::string error;
        // Each round starts from a fresh valid load, so the problems found come from the two
        // tables overwritten below.
        ASSERT_TRUE(loadLevelContent(kContentDir, content, error)) << error;
        // The tables keep their proper lengths and only the values are extreme, so the checks get
        // as far as the arithmetic.
        content.floors.countEnemiesOnLevel.assign(kFloorCount, extreme);
        content.floors.countCardOnLevel.assign(kFloorBandCount, extreme);
        const std::vector<std::string> problems = checkLevelContent(content);
        const auto mentions = [&](const std::string& part) {
            return std::any_of(problems.begin(), problems.end(),
                               [&](const std::string& line) { return line.find(part) != std::string::npos; });
        };
        if (extreme > 0) {
            EXPECT_TRUE(mentions("countCardOnLevel[0]: is 2147483647; a board of 3 columns")) << extreme;
            // Key, exit and 2147483647 enemies make 2147483649, which does not fit in an int.
            // Seeing this exact number shows the sum was made in a wider type.
            EXPECT_TRUE(mentions("needs room for 2147483649 cards")) << extreme;
        } else {
            EXPECT_TRUE(mentions("countEnemiesOnLevel[0]: cannot be negative")) << extreme;
            // Here 2 + (-2147483648) gives -2147483646. The board size is the int minimum as well,
            // two below that, so the shortage is still reported.
            EXPECT_TRUE(mentions("floor 0 needs room for -2147483646 cards")) << extreme;
        }
    }
}

// The parameter is a position in breakages(), so each broken copy runs and is reported as a test
// of its own.
class LevelContentBrokenCopy : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LevelContentBrokenCopy, IsRefusedNamingTheFileAndTheField) {
    const Breakage& b = breakages()[GetParam()];
    BrokenCopy copy;
    b.breakIt(copy);
    LevelContent out;
    // A marker that no shipped table has, since its length is 1 instead of 6. If the loader wrote
    // into the caller's tables before finishing its checks, the comparison at the end would show
    // it.
    out.floors.countCardOnLevel = {42};
    std::string error;
    EXPECT_FALSE(loadLevelContent(copy.dir(), out, error)) << b.what;
    // Every fragment must be in the one error text. Other problems may be listed there too, so the
    // fragments are searched for and the whole text is not compared.
    for (const std::string& mention : b.mentions)
        EXPECT_NE(error.find(mention), std::string::npos)
            << b.what << ": \"" << error << "\" lacks \"" << mention << "\"";
    EXPECT_EQ(out.floors.countCardOnLevel, std::vector<int>{42})
        << "a refused load leaves the tables as they were";
}

INSTANTIATE_TEST_SUITE_P(Breakages, LevelContentBrokenCopy,
                         ::testing::Range<std::size_t>(0, breakages().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = breakages()[info.param].what;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a count beyond 64 bits" becomes
                             // "a_count_beyond_64_bits". The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return name;
                         });

TEST(LevelContentTables, TheUntouchedCopyLoads) {
    BrokenCopy copy; // nothing broken: the copying itself must not be what the other cases catch
    LevelContent out;
    std::string error;
    EXPECT_TRUE(loadLevelContent(copy.dir(), out, error)) << error;
    // Comparing one table with the shipped one shows that the load filled the output and did not
    // merely return true.
    EXPECT_EQ(out.cards.card_enemy.cardSprite, tables().cards.card_enemy.cardSprite);
}

} // namespace
} // namespace mk
