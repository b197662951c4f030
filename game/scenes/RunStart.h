#pragma once
// The start of a run as the save store sees it, and the developer start that stands in for the main
// menu and the relic choice: `murkhold --scene 1` begins the level on a new knight run when the save
// holds no run to go on with (or MURKHOLD_NEW_RUN=1 asks for one), and otherwise goes on with the
// stored run from its floor.
#include "game/menu/RunKeys.h"
#include <ctime>
#include <string_view>

namespace mk {

// What the main menu and the hero choice do before a run begins (the per-relic counters cleared and
// the hero stored), then the run start itself.
void writeNewRun(int heroType, int relicType, std::time_t now);

// True when the save holds a run the level can go on with: one was started and its hero is not dead.
bool savedRunContinues();

// True when the environment variable names a new run ("1", "true" or "yes").
bool newRunAsked(const char* flag);

// The developer start's choice: a new run unless the stored one can go on and none is asked for.
// Writes it (the knight and a relic drawn from `relicCount`) and answers whether it did.
bool startDeveloperRunIfNeeded(int relicCount, std::time_t now);

inline constexpr std::string_view kNewRunVariable = "MURKHOLD_NEW_RUN";

} // namespace mk
