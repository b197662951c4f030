#pragma once
// The carried relics as the save store keeps them: "RelicCount" slots, each "Relic_" + slot holding
// a relic's number in decimal.
#include <optional>
#include <string>
#include <vector>

namespace mk {

// A slot's text read as a relic number; none when it is not one.
std::optional<int> parseRelicSlot(const std::string& text);

// The relic numbers of the filled slots, in slot order; a slot that names no relic is skipped with a
// log line, and a slot count beyond any real run is cut with one.
std::vector<int> carriedRelics();

// Puts a relic into the next slot: "Relic_" + "RelicCount" takes its number, and the count rises by 1.
void storeRelic(int relicNumber);

} // namespace mk
