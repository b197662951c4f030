// The end of a run: the result window after the boss's or the hero's death, the run's duration, the
// leave-run question and the way back to the main menu.
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace mk {
namespace {

constexpr int kMainMenuScene = 0;

// A key with no entry in the table gives an empty string, so a statistic's line then shows just a
// space and its number instead of failing.
std::string localized(const std::string& key) {
    auto text = localization().lookup(key);
    return text ? replaceLineBreaks(*text) : std::string{};
}

// "YYYY-MM-DD hh:mm:ss": 'd' stands for a digit, any other character for itself.
constexpr std::string_view kRunStartShape = "dddd-dd-dd dd:dd:dd";

// Checks neither bounds nor characters, so the text must already have passed the shape test. For
// "2024-03-09 ..." at 5 with count 2, the value goes 0, then 0 * 10 + 3 = 3.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// The month must be 1 to 12, since it indexes the table directly. February has 29 days in 2024 and
// 2000, but 28 in 1900, which divides by 100 and not by 400.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

// ---- the result window ----

void MoveByFinger::ShowResults(bool win) {
    // The first outcome stands: a win or loss reported after the run is over, even while the veil
    // is still closing or the hero is leaving for the menu, must not start a second sequence that
    // rewrites the window. EndRun is therefore called before the routine starts, not inside it.
    if (services && services->isRunOver()) {
        logInfo(std::string("play controller: the run has already ended; the ") + (win ? "win" : "loss") +
                " that followed is not shown");
        return;
    }
    if (services) services->EndRun();
    startRoutine(ResultsSequence(win));
}

// Takes two veil times: with a TimeMove of 0.1 the veil closes for 1 s and opens for 1 s. The
// window is filled and activated between the two, so the board is swapped for it behind the closed
// veil.
Routine MoveByFinger::ResultsSequence(bool win) {
    const float veil = 10 * TimeMove();
    if (services) services->BlockPlay();
    CloseVeil(veil);
    if (services) services->PlaySound(&LevelClips::miasmSnd);
    co_await Wait(veil);

    if (services) services->PlaySound(&LevelClips::miasmSnd);
    OpenVeil(veil);
    FillResultWindow(win);
    if (windowResult) windowResult->setActive(true);
    co_await Wait(veil);

    // Switched off only after the full opening time, or the fade would be cut short.
    if (loading) loading->object().setActive(false);
    // Play stays blocked: the window's control leads on to the main menu.
}

void MoveByFinger::FillResultWindow(bool win) {
    const SaveStore& store = SaveStore::shared();
    auto line = [](const Ref<Text>& text, const char* label, const std::string& number) {
        if (text) text->text = localized(label) + " " + number;
    };
    auto statistic = [&](std::string_view key) { return std::to_string(readSavedInt(key)); };

    if (resultTxt) resultTxt->text = localized(win ? "Localization.result_win" : "Localization.result_lose");
    // A win leaves the portrait in whatever state it had; nothing here switches it on.
    if (!win && newHeroPortrait) newHeroPortrait->setActive(false);

    const std::time_t now = clockNow ? clockNow() : std::time(nullptr);
    const int seconds = PlayedSeconds(store.readString(keys::TrovPlayedTime, ""), now);
    line(resultTrovTime, "Localization.result_time", FormatPlayTime(seconds));
    line(resultTrovCardPlayed, "Localization.result_card", statistic(keys::TrovPlayedCard));
    line(resultTrovDamage, "Localization.result_damage", statistic(keys::TrovDamageDone));
    line(resultTrovKilledEnemy, "Localization.result_enemy", statistic(keys::TrovKilledEnemy));
    line(resultTrovFood, "Localization.result_food", statistic(keys::TrovFoodEaten));
    line(resultTrovDestroyCard, "Localization.result_destroyed", statistic(keys::TrovDestroyCard));
}

// ---- the run's duration ----

std::string MoveByFinger::FormatPlayTime(int seconds) {
    // A negative duration is shown as zero.
    const int s = std::max(seconds, 0);
    const int hours = s / 3600;
    // The total minutes less those already counted as hours: 3725 s gives 1 hour, 62 - 60 = 2
    // minutes and 5 seconds, "01:02:05". Hours do not wrap at a day, so 90000 s reads "25:00:00".
    const int minutes = s / 60 - hours * 60;
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, s % 60);
    return text;
}

// This format and kRunStartShape must change together, or ParseRunStartTime will refuse the stored
// text. The text carries no time zone; it is read back by the local clock's rules.
std::string MoveByFinger::RunStartTimeText(std::time_t when) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::optional<std::time_t> MoveByFinger::ParseRunStartTime(std::string_view text) {
    // Equal lengths also keep the index into the shape within bounds in the loop below.
    if (text.size() != kRunStartShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kRunStartShape[i] == 'd' ? !digit : text[i] != kRunStartShape[i]) return std::nullopt;
    }
    const int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    // The month is tested before daysInMonth uses it. Impossible dates are refused here because
    // mktime would quietly roll them over, turning 30 February into a day in March.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    // No lower limits are needed, as values built from digits alone cannot be negative.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so 2024-03-09 is stored as 124, 2 and 9.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1; // the local clock's own summer time rule for that date
    const std::time_t when = std::mktime(&parts);
    if (when == std::time_t(-1)) return std::nullopt;
    return when;
}

int MoveByFinger::PlayedSeconds(std::string_view startText, std::time_t now) {
    const std::optional<std::time_t> start = ParseRunStartTime(startText);
    if (!start) {
        logWarning("results: the run's start time \"" + std::string(startText) +
                   "\" cannot be read; its duration shows as 00:00:00");
        return 0;
    }
    const double seconds = std::difftime(now, *start);
    if (seconds < 0) {
        logWarning("results: the run's start time " + std::string(startText) +
                   " lies ahead of the clock; its duration shows as 00:00:00");
        return 0;
    }
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    return int(std::min(seconds, double(INT_MAX))); // whole seconds, cut toward zero
}

// ---- the leave-run question ----

void MoveByFinger::IsExit() {
    if (dungeon) {
        // The board's cards stop drawing and catching the pointer but stay active, so a turn, hit or
        // removal under way runs on and the board comes back as it would have been.
        std::vector<Graphic*> graphics;
        for (const Ref<Card>& card : dungeon->allDeckCards) {
            if (!card) continue;
            graphics.clear();
            card->object().getComponentsInChildren<Graphic>(graphics, true);
            for (Graphic* graphic : graphics) {
                // Graphics that were already off are not recorded, so NoExit will not switch them
                // on. This also keeps a repeated call from listing the same graphic twice.
                if (!graphic->enabled()) continue;
                graphic->setEnabled(false);
                hiddenByQuestion.emplace_back(graphic);
            }
        }
        // Borders are deactivated whole and not remembered; NoExit activates every one of them.
        for (const Ref<SceneObject>& border : dungeon->allBorders)
            if (border) border->setActive(false);
    }
    if (windowIsExit) windowIsExit->setActive(true);
}

void MoveByFinger::NoExit() {
    // A card may be removed while the question is open, so each reference is tested before use.
    for (const Ref<Graphic>& graphic : hiddenByQuestion)
        if (graphic) graphic->setEnabled(true);
    // Emptied so that the next question restores only what it hid itself.
    hiddenByQuestion.clear();
    if (dungeon)
        for (const Ref<SceneObject>& border : dungeon->allBorders)
            if (border) border->setActive(true);
    if (windowIsExit) windowIsExit->setActive(false);
}

void MoveByFinger::YesExit() {
    startRoutine(LeaveRunSequence());
}

void MoveByFinger::ToMainMenu() {
    startRoutine(LeaveRunSequence());
}

// Ending the run first makes ShowResults turn away a win or loss that arrives while the veil
// closes. The scene changes only after the full veil time, so the switch happens out of sight.
Routine MoveByFinger::LeaveRunSequence() {
    if (services) services->EndRun();
    const float veil = 10 * TimeMove();
    CloseVeil(veil);
    if (services) services->PlaySound(&LevelClips::miasmSnd);
    co_await Wait(veil);

    // Nothing is written: the run's keys stay until the next run start resets them.
    Engine& engine = Engine::current();
    // The music object is looked up by name and removed before the menu loads; if there is none,
    // the load simply goes ahead.
    if (SceneObject* music = engine.find("MainMusic")) engine.destroy(music);
    engine.loadScene(kMainMenuScene);
}

} // namespace mk
