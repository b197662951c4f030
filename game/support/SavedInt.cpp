#include "game/support/SavedInt.h"
#include "engine/platform/Log.h"
#include "engine/store/SaveStore.h"
#include "game/support/SaveKeys.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <tuple>

namespace mk {
namespace {

constexpr int kLastHero = 5;      // six heroes, HeroType 0 to 5
constexpr int kRelicKinds = 27;   // RelicType 0 to 26: a run holds each at most once
constexpr int kLastCardType = 16; // CardType 0 to 16
// The hand holds five cards; its stored list may hold entries the restore skips, so twice that.
constexpr int kStoredHandEntries = 10;
// Floors 0 to 29, 29 the boss floor; from 30 on the floor line names the boss.
constexpr int kLastFloor = 30;
constexpr int kLastUpgrade = 3;      // upgrade levels 0 to 3
constexpr int kMaxLevelSetting = 10; // markers of the sound, music and pointer-speed rows
constexpr int kLastLanguage = 10;    // eleven languages
// Hero stats and card values: content numbers are at most 9999, and upgrades and relics add a little.
constexpr int kMaxStat = 99'999;

// The usual ranges: a flag, a count that only grows, a settings row's markers, an upgrade's level, and a
// hero stat or card value.
constexpr SavedIntRange flag(std::string_view key) {
    return {key, 0, 1};
}
constexpr SavedIntRange counter(std::string_view key) {
    return {key, 0, kMaxSavedCounter};
}
constexpr SavedIntRange setting(std::string_view key) {
    return {key, 0, kMaxLevelSetting};
}
constexpr SavedIntRange upgrade(std::string_view key) {
    return {key, 0, kLastUpgrade};
}
constexpr SavedIntRange stat(std::string_view key) {
    return {key, 0, kMaxStat};
}

constexpr std::array kRanges{
    // Settings
    setting(keys::Sound),
    setting(keys::Music),
    setting(keys::SpeedMouse),
    SavedIntRange{keys::LanguageCount, 0, kLastLanguage},
    flag(keys::FirstStart),
    SavedIntRange{keys::ResolutionIndex, 0, 1023},
    flag(keys::IsWindow),
    // Progress
    counter(keys::Crystal),
    SavedIntRange{keys::AllHeroes, 0, kLastHero},
    SavedIntRange{keys::Hero, 0, kLastHero, false, true}, // a hero beyond the tables plays the knight
    upgrade(keys::UpdateFood),
    upgrade(keys::UpdateGold),
    upgrade(keys::UpdateMaxLife),
    upgrade(keys::UpdateLife),
    upgrade(keys::UpdateMana),
    upgrade(keys::UpdateArmor),
    upgrade(keys::UpdateWeapon),
    upgrade(keys::UpdatePoints),
    SavedIntRange{keys::RelicCountPlayCardWord, 0, kMaxStat, true},
    counter(keys::AchiveKilledEnemy),
    counter(keys::AchiveDestroyCard),
    counter(keys::AchiveLevel),
    // Run state
    SavedIntRange{keys::Level, 0, kLastFloor},
    flag(keys::FirstTime),
    counter(keys::Gold), // purchases need the gold first, so it never falls below 0
    SavedIntRange{keys::RelicCount, 0, kRelicKinds},
    stat(keys::VampireBiteCount),
    counter(keys::CountPlayCard),
    SavedIntRange{keys::CurLife, -kMaxStat, kMaxStat}, // at or below 0 the hero is dead
    stat(keys::CurMana),
    stat(keys::CurHungry),
    stat(keys::CurFear),
    stat(keys::CurArmor),
    stat(keys::RegenerationCount),
    stat(keys::MaxLife),
    stat(keys::MaxMana),
    stat(keys::MaxHungry),
    stat(keys::MaxFear),
    flag(keys::IsFear),
    flag(keys::IsHungry),
    flag(keys::IsBlindness),
    flag(keys::IsWeakness),
    flag(keys::IsCurse),
    flag(keys::IsSilence),
    flag(keys::IsRegeneration),
    flag(keys::RelicAddMaxHP),
    flag(keys::RelicAddMaxMana),
    flag(keys::RelicAddMaxFear),
    flag(keys::RelicAddMaxHungry),
    flag(keys::RelicMoreHungryLessHp),
    SavedIntRange{keys::CountHandCards, 0, kStoredHandEntries},
    SavedIntRange{keys::HandCardTypeWord, 0, kLastCardType, true},
    // -1 and -1: the card rolls its own values
    SavedIntRange{keys::HandCardValueRightWord, -1, kMaxStat, true},
    SavedIntRange{keys::HandCardValueLeftWord, -1, kMaxStat, true},
    // Run statistics and run achievement conditions
    counter(keys::TrovPlayedCard),
    counter(keys::TrovDamageDone),
    counter(keys::TrovKilledEnemy),
    counter(keys::TrovFoodEaten),
    counter(keys::TrovDestroyCard),
    counter(keys::AchiveRun5Negative),
    flag(keys::AchiveWithoutBossDamage),
    flag(keys::AchiveWithoutSkill),
    flag(keys::AchiveWithoutSpells),
    flag(keys::AchiveWithoutHeal),
    flag(keys::AchiveWithoutArmor),
};

// A numbered key is its word followed by decimal digits only.
bool isNumberedKey(std::string_view key, std::string_view word) {
    if (key.size() <= word.size() || key.substr(0, word.size()) != word) return false;
    return std::all_of(key.begin() + std::ptrdiff_t(word.size()), key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Names each key once per value it holds while the store stays loaded, so a bad save is named at every
// load without flooding the log.
bool firstReport(std::string_view key, int value, std::string_view unknownKey = {}) {
    static std::set<std::tuple<std::string, int, std::string>> reported;
    static std::uint64_t reportedForStart = 0;
    if (SaveStore::shared().startCount() != reportedForStart) {
        reported.clear();
        reportedForStart = SaveStore::shared().startCount();
    }
    return reported.emplace(std::string(key), value, std::string(unknownKey)).second;
}

} // namespace

std::span<const SavedIntRange> savedIntRanges() {
    return kRanges;
}

std::optional<SavedIntRange> savedIntRange(std::string_view key) {
    for (const SavedIntRange& range : kRanges)
        if (range.numbered ? isNumberedKey(key, range.key) : key == range.key) return range;
    return std::nullopt;
}

// The two-argument read narrows these limits to the key's range, or logs a key the catalogue lacks.
int readSavedInt(std::string_view key) {
    return readSavedInt(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int readSavedInt(std::string_view key, int lowest, int highest) {
    const int stored = SaveStore::shared().readInt(key, 0);
    const std::optional<SavedIntRange> range = savedIntRange(key);
    bool zeroWhenOutside = false;
    if (range) {
        lowest = std::max(lowest, range->lowest);
        highest = std::min(highest, range->highest);
        zeroWhenOutside = range->zeroWhenOutside;
    } else if (firstReport("", 0, key)) {
        logError("Save store: the integer key \"" + std::string(key) +
                 "\" has no range in the key catalogue; it is read within " + std::to_string(lowest) +
                 " to " + std::to_string(highest));
    }
    if (highest < lowest) highest = lowest;
    if (stored >= lowest && stored <= highest) return stored;
    const int used = zeroWhenOutside && lowest <= 0 && highest >= 0 ? 0 : std::clamp(stored, lowest, highest);
    if (firstReport(key, stored))
        logWarning("Save store: \"" + std::string(key) + "\" holds " + std::to_string(stored) + ", outside " +
                   std::to_string(lowest) + " to " + std::to_string(highest) + "; " + std::to_string(used) +
                   " is used");
    return used;
}

int raiseSavedInt(std::string_view key, int by) {
    const int value = readSavedInt(key) + by;
    SaveStore::shared().writeInt(key, value);
    return value;
}

} // namespace mk
