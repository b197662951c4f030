/*
 * Keeps the menu's level, language and resolution choices in step with the screen and the save
 * store. On waking, a routine loads the levels and the language, waits, and then marks the first
 * start as done. The sound, music, speed and language buttons change one member and call its Apply
 * method, which updates the display and writes the save; the resolution buttons change only the
 * index and the shown name. The FirstStart key decides between stored values and defaults, so it
 * has to be written after both loads.
 */
#include "game/menu/Settings.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "game/support/ProgramSettings.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <cmath>

namespace mk {
namespace {

constexpr int kFirstSound = 3, kFirstMusic = 3, kFirstSpeed = 5;

// Marker i is lit while i is below the level.
void lightMarkers(const std::vector<Ref<SceneObject>>& markers, int level) {
    // Level 3 lights markers 0, 1 and 2; level 0 lights none. A null marker is skipped but still
    // takes up its position.
    for (std::size_t i = 0; i < markers.size(); ++i)
        if (markers[i]) markers[i]->setActive(int(i) < level);
}

int languageIndex(std::string_view name) {
    for (std::size_t i = 0; i < Settings::kLanguages.size(); ++i)
        if (Settings::kLanguages[i] == name) return int(i);
    // The position doubles as the flag's index, so a name outside the list falls back to the first
    // entry, English.
    return 0;
}

bool firstStart() {
    return readSavedInt(keys::FirstStart) == 0;
}

// A refresh rate to the nearest whole hertz, halves to the even one.
long wholeHertz(std::uint32_t numerator, std::uint32_t denominator) {
    // A rate without a usable denominator counts as 0 hertz. Otherwise 59940 / 1000 is 59.94 and
    // gives 60.
    if (denominator == 0) return 0;
    return std::lrint(float(double(numerator) / double(denominator)));
}

void reshow(const Ref<SceneObject>& object) {
    if (!object) return;
    object->setActive(false);
    object->setActive(true);
}

} // namespace

// ---- start ----

void Settings::awake() {
    startRoutine(StartSequence());
}

Routine Settings::StartSequence() {
    {
        // The inner block closes the batch before the routine suspends, so it does not stay open
        // during the wait.
        const SaveStore::Batch together(SaveStore::shared()); // the first start's keys in one save
        LoadPointLevels();
        LoadLanguage();
    }
    // Until this wait is over firstStart() stays true, so a BuildResolutionList that reaches its
    // check in that time takes the current mode and not the stored index.
    co_await Wait(1);
    SaveStore::shared().writeInt(keys::FirstStart, 1);
}

void Settings::LoadPointLevels() {
    if (!firstStart()) {
        // The upper end is the marker count itself, because a level counts lit markers: ten
        // markers allow 0 to 10.
        musicLevel = readSavedInt(keys::Music, 0, int(musicPoints.size()));
        soundLevel = readSavedInt(keys::Sound, 0, int(soundsPoints.size()));
        speedLevel = readSavedInt(keys::SpeedMouse, 0, int(speedPoints.size()));
    } else {
        musicLevel = kFirstMusic;
        soundLevel = kFirstSound;
        speedLevel = kFirstSpeed;
    }
    // Applying also writes the levels back, which stores the defaults on a first start and the
    // clamped values on later ones.
    ApplyMusicPoints();
    ApplySoundPoints();
    ApplySpeedPoints();
}

void Settings::LoadLanguage() {
    SaveStore& store = SaveStore::shared();
    const int last = std::max(0, int(allFlags.size()) - 1);
    if (!firstStart()) {
        flagCount = readSavedInt(keys::LanguageCount, 0, last);
    } else {
        flagCount = languageIndex(languageForDevice(Engine::current().platform().deviceLanguage()));
        store.writeInt(keys::LanguageCount, flagCount);
        store.writeString(keys::Language, kLanguages[std::size_t(flagCount)]);
    }
    if (currentFlag && std::size_t(flagCount) < allFlags.size())
        currentFlag->picture = allFlags[std::size_t(flagCount)];
}

// ---- the rows ----

void Settings::ApplyMusicPoints() {
    lightMarkers(musicPoints, musicLevel);
    // The division is done in float to keep the fraction: level 3 plays at 0.3, where whole
    // numbers would give 0.
    if (audioSource) audioSource->setVolume(float(musicLevel) / 10.0f);
    SaveStore::shared().writeInt(keys::Music, musicLevel);
}

void Settings::ApplySoundPoints() {
    lightMarkers(soundsPoints, soundLevel);
    SaveStore::shared().writeInt(keys::Sound, soundLevel);
}

void Settings::ApplySpeedPoints() {
    lightMarkers(speedPoints, speedLevel);
    SaveStore::shared().writeInt(keys::SpeedMouse, speedLevel);
}

void Settings::MoreSound() {
    if (soundLevel < int(soundsPoints.size())) ++soundLevel;
    ApplySoundPoints();
}

void Settings::LessSound() {
    if (soundLevel > 0) --soundLevel;
    ApplySoundPoints();
}

void Settings::MoreMusic() {
    if (musicLevel < int(musicPoints.size())) ++musicLevel;
    ApplyMusicPoints();
}

void Settings::LessMusic() {
    if (musicLevel > 0) --musicLevel;
    ApplyMusicPoints();
}

void Settings::MoreSpeed() {
    if (speedLevel < int(speedPoints.size())) ++speedLevel;
    ApplySpeedPoints();
}

void Settings::LessSpeed() {
    if (speedLevel > 0) --speedLevel;
    ApplySpeedPoints();
}

void Settings::SetupSoundPoints(int currentPoint) {
    // Taken as given, without the limits of MoreSound and LessSound, so the caller passes a count
    // from 0 to the number of markers.
    soundLevel = currentPoint;
    ApplySoundPoints();
}

void Settings::SetupMuiscPoints(int currentPoint) {
    musicLevel = currentPoint;
    ApplyMusicPoints();
}

void Settings::SetupSpeedPoints(int currentPoint) {
    speedLevel = currentPoint;
    ApplySpeedPoints();
}

// ---- the language ----

void Settings::MoreFlag() {
    ++flagCount;
    // Wraps round: with 11 flags, index 10 steps to 11 and becomes 0.
    if (flagCount >= int(allFlags.size())) flagCount = 0;
    ApplyLanguageFlag();
}

void Settings::LessFlag() {
    --flagCount;
    // The other way, 0 steps to -1 and becomes 10; with no flags at all the index stays 0.
    if (flagCount < 0) flagCount = std::max(0, int(allFlags.size()) - 1);
    ApplyLanguageFlag();
}

void Settings::ApplyLanguageFlag() {
    if (currentFlag && flagCount >= 0 && std::size_t(flagCount) < allFlags.size())
        currentFlag->picture = allFlags[std::size_t(flagCount)];
    SaveStore& store = SaveStore::shared();
    if (flagCount >= 0 && std::size_t(flagCount) < kLanguages.size())
        store.writeString(keys::Language, kLanguages[std::size_t(flagCount)]);
    store.writeInt(keys::LanguageCount, flagCount);
    // Shown again, their texts look their keys up in the new language.
    reshow(windowSettings);
    reshow(wishlist);
}

// ---- the resolution chooser ----

void Settings::MoreResolution() {
    // The cast to int matters for an empty list: the limit is then -1 and no step is taken, where
    // unsigned arithmetic would wrap to a huge number.
    if (resolutionIndex < int(wideResolutions.size()) - 1) ++resolutionIndex;
    ShowResolutionName();
}

void Settings::LessResolution() {
    if (resolutionIndex > 0) --resolutionIndex;
    ShowResolutionName();
}

void Settings::ShowResolutionName() {
    if (!currentResolution) return;
    // With no wide resolution to choose the text stays empty.
    if (resolutionIndex >= 0 && std::size_t(resolutionIndex) < resolutionNames.size())
        currentResolution->text = resolutionNames[std::size_t(resolutionIndex)];
}

// Meant to run once per component, since the lists are appended to and never cleared here.
Routine Settings::BuildResolutionList() {
    Platform& platform = Engine::current().platform();
    for (const DisplayMode& mode : platform.displayModes())
        allResolutions.push_back({mode.width, mode.height, std::uint32_t(std::max(0, mode.refreshRate)), 1});
    co_await NextFrame();

    const DisplayMode current = platform.currentDisplayMode();
    const long currentHertz = wholeHertz(std::uint32_t(std::max(0, current.refreshRate)), 1);
    for (const ScreenResolution& r : allResolutions) {
        if (r.height <= 0) continue;
        if (wholeHertz(r.refreshNumerator, r.refreshDenominator) != currentHertz) continue;
        // Keeps 1920 x 1080 (about 1.78) and drops 1920 x 1200 (1.6). Sizes and names are pushed
        // together, so one index serves both lists.
        if (float(r.width) / float(r.height) <= 1.7f) continue;
        wideResolutions.push_back(r);
        resolutionNames.push_back(std::to_string(r.width) + " x " + std::to_string(r.height));
    }
    const bool initialised = !firstStart();
    // The index moves only if the current size is among the wide ones. A first start then takes
    // the last match; later starts take the stored index, held within the list.
    for (std::size_t j = 0; j < wideResolutions.size(); ++j)
        if (wideResolutions[j].width == current.width && wideResolutions[j].height == current.height)
            resolutionIndex = initialised ? readSavedInt(keys::ResolutionIndex, 0,
                                                         std::max(0, int(wideResolutions.size()) - 1))
                                          : int(j);
    if (isWindowed) isWindowed->setIsOn(readSavedInt(keys::IsWindow) == 1);
    ShowResolutionName();
}

// ---- links ----

void Settings::AddToWishlist() {
    OpenUrl(ProgramSettings::shared().storePageUrl);
}

void Settings::OpenUrl(const std::string& url) {
    Engine::current().platform().openUrl(url);
}

} // namespace mk
