#pragma once
// The whole numbers the game keeps in the save, each with the range the game can hold. Every integer
// read of the game goes through readSavedInt: a stored value outside its key's range is clamped (with
// one log line naming the key), so no count can run away and no later arithmetic can overflow; the
// rest of the save is used as it stands.
#include <optional>
#include <span>
#include <string_view>

namespace mk {

struct SavedIntRange {
    std::string_view key; // a key of the catalogue, or the word of a numbered key ("Relic_" and a number)
    int lowest;
    int highest;
    bool numbered = false;        // `key` is a word that a decimal number follows
    bool zeroWhenOutside = false; // a value outside names nothing: it reads as the default 0, not the nearest
};

// Counters that only grow (kills over all runs, cards played in the run, ...) stop here, far from the
// integer limit, so that adding to one never overflows.
inline constexpr int kMaxSavedCounter = 1'000'000'000;

// Every integer key of the catalogue with its range.
std::span<const SavedIntRange> savedIntRanges();

// The range of a key (numbered keys by their word), or nothing for a key the catalogue lacks.
std::optional<SavedIntRange> savedIntRange(std::string_view key);

// The key's integer (0 when absent), clamped to its range (or 0, for keys that name an entry). A key the
// catalogue lacks is read as stored, with one log line.
int readSavedInt(std::string_view key);

// The same within [lowest, highest] as well, for a read whose scene holds less than the catalogue allows
// (the settings' markers, the flags of the language chooser); still one log line when it is clamped.
int readSavedInt(std::string_view key, int lowest, int highest);

// Adds `by` to the key's integer as readSavedInt reads it, writes the sum back and returns it: one
// step of a counter kept in the save.
int raiseSavedInt(std::string_view key, int by = 1);

} // namespace mk
