#pragma once
// What the save store holds when a run begins, written by one piece of code for the relic choice
// and for the developer start.
#include <ctime>

namespace mk {

// The keys a new run begins with, in this order: the bite strength, one relic slot holding
// `relicType`, the first-floor marker, the start time, the run statistics, the floor, the gold, the
// achievement conditions and the play count. They reach the save file together, in one save.
void writeRunStartKeys(int relicType, std::time_t now);

// Sets the hundred per-relic played-card counters to 0, as every start of the main menu does, in one
// save of the file.
void clearRelicCounters();

} // namespace mk
