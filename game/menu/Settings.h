#pragma once
// The settings window's component: the sound, music and pointer-speed rows of level markers, the
// language chooser that steps through the flags, the resolution chooser with its window-mode toggle
// and the wishlist button. Every change is stored at once and heard or seen at once; the very first
// start writes the defaults and the system's language.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

// A display mode as the chooser sees it: the refresh rate is numerator / denominator hertz.
struct ScreenResolution {
    int width = 0, height = 0;
    std::uint32_t refreshNumerator = 0, refreshDenominator = 1;
};

class Settings : public Component {
  public:
    // The names stored in "Language", by the index stored in "LanguageCount" (the flags' order).
    static constexpr std::array<std::string_view, 11> kLanguages{
        "English", "Chinese", "Russian",  "Spanish", "Portuguese", "French",
        "German",  "Turkish", "Japanese", "Korean",  "Polish"};

    Ref<SceneObject> windowSettings; // hidden and shown again after a language change
    std::vector<Ref<SceneObject>> speedPoints, musicPoints, soundsPoints; // the level markers
    int musicLevel = 0, soundLevel = 0, speedLevel = 0;
    int flagCount = 0;                 // the chosen language's index
    Ref<AudioSource> audioSource;      // the menu's music; its volume follows the music level
    std::vector<std::string> allFlags; // one flag picture per language
    Ref<Image> currentFlag;
    std::vector<ScreenResolution> allResolutions, wideResolutions;
    std::vector<std::string> resolutionNames;
    int resolutionIndex = 0;
    Ref<Toggle> isWindowed;
    Ref<Text> currentResolution;
    Ref<SceneObject> wishlist; // hidden and shown again after a language change

    void MoreSound();
    void LessSound();
    void MoreMusic();
    void LessMusic();
    void MoreSpeed();
    void LessSpeed();
    void SetupSoundPoints(int currentPoint);
    void SetupMuiscPoints(int currentPoint);
    void SetupSpeedPoints(int currentPoint);
    void MoreFlag();
    void LessFlag();
    void MoreResolution();
    void LessResolution();
    void ApplyResolution() {}
    void SetupIsWindowed() {}
    void OpenSettings() {}
    void AddToWishlist(); // the store page from the program settings
    void OpenUrl(const std::string& url);

    // Lists the display's wide resolutions at its current refresh rate for the chooser.
    Routine BuildResolutionList();

  protected:
    void awake() override;

  private:
    Routine StartSequence();
    void ApplySoundPoints();
    void ApplyMusicPoints();
    void ApplySpeedPoints();
    void ApplyLanguageFlag();
    void LoadLanguage();
    void LoadPointLevels();
    void ShowResolutionName();
};

} // namespace mk
