#pragma once
// The level's screen for layout checks: the shared level fixture dealing a chosen floor, with a
// chosen number of relics, in a chosen language.
#include "game/level/LevelFixture.h"
#include <string>

namespace mk::test {

class LevelLayoutTest : public LevelFixture {
  protected:
    // A knight run on `floor` (0 the first) carrying `relics` relics, dealt and ready to play.
    void dealFloor(int floor, int relics = 1, const std::string& language = "English") {
        RunSetup run;
        run.floor = floor;
        run.relics.clear();
        for (int i = 0; i < relics; ++i)
            run.relics.push_back(i);
        // A full hand, so every slot of the fan holds a card.
        run.hand = {{CardType::weapon, 2, 3, "woodClub"},
                    {CardType::food, 5, 0},
                    {CardType::weapon, 3, 2, "plainDagger"},
                    {CardType::armor, 0, 0},
                    {CardType::armor, 2, 0}};
        writeRun(run);
        store().writeString(keys::Language, language);
        Random::shared().seed(run.seed);
        loadLevel();
        ASSERT_TRUE(stepUntilFree(900)) << "floor " << floor << " was never dealt";
    }
};

} // namespace mk::test
