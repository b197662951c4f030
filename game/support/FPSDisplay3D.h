#pragma once
// Measures the frame rate over each interval of game time, in real time, and shows it as a whole number.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include <cstdint>
#include <optional>

namespace mk {

class FPSDisplay3D : public Component {
  public:
    float updateInterval = 1; // seconds of game time between two measurements
    int framesPerSecond = 0;  // the last measured rate
    Ref<Text> fpsString;      // shows framesPerSecond

  protected:
    void start() override;
    void update() override;

  private:
    Routine MeasureFrameRate();
};

// Frames over seconds in single precision, rounded to the nearest whole number with halves to the even
// neighbour; no time passed gives nothing to show.
std::optional<int> measuredFrameRate(std::uint64_t frames, float seconds);

} // namespace mk
