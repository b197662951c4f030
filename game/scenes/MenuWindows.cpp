// The two windows over the menu: the settings and the credits.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Settings.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/LevelWidgets.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"
#include <functional>
#include <vector>

namespace mk {
namespace {

using namespace level_style;
using namespace menu_style;

constexpr int kMarkers = 10; // ten markers reach full volume
// Fits one row without overlaps: the label ends at -265, the minus spans -257 to -173, the slots
// run from -151 to 395 (the last centre is -130 + 9 * 56 = 374), and the plus begins at 428.
// Changing the step or the number of markers means checking the plus again.
constexpr float kLabelX = -430, kLessX = -215, kFirstMarkerX = -130, kMarkerStep = 56, kMoreX = 470;
constexpr Vec2 kLabelBox{330, 80};
constexpr float kSignSide = 84;

StyledText& addRowLabel(SceneObject& row, const std::string& key) {
    StyledText& label = addMenuTranslatedLabel(row, "Label", {kLabelX, 0}, kLabelBox, key, 36, kParchment);
    // Left alignment lets the labels of all rows begin at the same x, whatever their length in the
    // current language.
    label.align = TextAlign::Left;
    return label;
}

// A row of level markers with its minus and plus: each slot sets its level when clicked, the lit
// marker inside it is what the settings show and hide.
SceneObject* addLevelRow(SceneObject& window, const std::string& name, float y, const std::string& key,
                         Color colour, Settings& settings, void (Settings::*less)(), void (Settings::*more)(),
                         void (Settings::*setLevel)(int), std::vector<Ref<SceneObject>>& markers) {
    // The same builder serves sound, music and pointer speed; the member pointers choose which
    // Settings operations the row runs, and `markers` is the list of lit markers it fills.
    SceneObject* row = window.addChild(name);
    row->localPosition = {0, y, 0};
    addRowLabel(*row, key);
    addSignButton(*row, "Less", {kLessX, 0}, kSignSide, "−", kBronze, call(settings, less));
    // Shared by the slot handlers below, which need an argument and so cannot use `call`, which
    // takes operations without one. Like `call`, they do nothing once the settings are gone.
    const Ref<Settings> target(&settings);
    for (int i = 0; i < kMarkers; ++i) {
        const float x = kFirstMarkerX + kMarkerStep * float(i);
        Image& slot = ui::addImage(*row, "Slot" + std::to_string(i), {x, 0}, {42, 62}, kStoneDark);
        slot.cornerRadius = 8;
        // The handler copies i, so each slot keeps its own number. Levels count from one: the
        // third slot has i = 2 and sets level 3. No slot sets zero.
        slot.object().addComponent<Button>().onClick = [target, setLevel, i] {
            if (target) (target.get()->*setLevel)(i + 1);
        };
        ui::addOutline(slot.object(), "Rim", {0, 0}, {42, 62}, kBronzeDim, 8, 2);
        // The marker is a child of its slot, so the dark slot stays visible when the marker is
        // hidden. It starts hidden, and the row shows no level until the settings light it.
        Image& lit = ui::addPanel(slot.object(), "Marker", {0, 0}, {30, 50}, colour, 6);
        lit.object().setActive(false);
        // Appended from left to right, so markers[i] stands for level i + 1. The list must be
        // empty before the row is built, or the indices shift.
        markers.push_back(lit.object().ref());
    }
    addSignButton(*row, "More", {kMoreX, 0}, kSignSide, "+", kBronze, call(settings, more));
    return row;
}

} // namespace

// ---- the settings ----

SceneObject* buildSettingsWindow(SceneObject& canvas, MainMenu& menu, Settings& settings) {
    SceneObject* window = canvas.addChild("WindowSettings");
    // The dimming goes in first, so the plate and the rows are drawn over it.
    addScreenDim(*window);
    // The plate holds what the menu shows; the two rows it hides lie below it.
    constexpr Vec2 kPlate{1280, 640};
    // The plate spans y 410 down to -230. The sound, music and language rows and the two buttons
    // at -150 lie on it; the speed row at -300 and the resolution row at -410 fall outside.
    addWindowPlate(*window, {0, 90}, kPlate, "Plate", "PlateRim", "PlateInner");
    addMenuTranslatedLabel(*window, "Title", {0, 340}, {900, 80}, "Localization.menu_settings", 54, kGold);
    // The settings get a reference to their window because the component lives on another object,
    // made by the caller before this window.
    settings.windowSettings = window->ref();

    // The last argument is the settings' own list, filled in place, so the component finds its
    // markers without searching the scene.
    addLevelRow(*window, "SoundRow", 225, "Localization.settings_sound", kGold, settings,
                &Settings::LessSound, &Settings::MoreSound, &Settings::SetupSoundPoints,
                settings.soundsPoints);
    addLevelRow(*window, "MusicRow", 115, "Localization.settings_music", kMana, settings,
                &Settings::LessMusic, &Settings::MoreMusic, &Settings::SetupMuiscPoints,
                settings.musicPoints);

    // ---- the language: the flags step round ----
    SceneObject* language = window->addChild("LanguageRow");
    language->localPosition = {0, -5, 0};
    addRowLabel(*language, "Localization.settings_language");
    addSignButton(*language, "LessFlag", {kLessX, 0}, kSignSide, "◀", kBronze,
                  call(settings, &Settings::LessFlag));
    // Slightly larger than the flag and shifted 6 right and down, so it shows as a shadow; it must
    // come before the flag to lie beneath it.
    ui::addPanel(*language, "FlagShadow", {-44, -6}, {156, 118}, kShadow, 6);
    Image& flag = ui::addImage(*language, "Flag", {-50, 0}, {152, 114}, Color{1, 1, 1, 1});
    // The flag is only a picture and lets the pointer pass; the language is stepped with the two
    // arrows.
    flag.raycastTarget = false;
    ui::addOutline(*language, "FlagRim", {-50, 0}, {152, 114}, kBronze, 4, 3);
    settings.currentFlag = &flag;
    // Builds one picture name for each language, in the order of `kLanguages`, so a flag and its
    // language share an index. Each name in that list needs a picture of the same name under
    // Flags.
    for (std::string_view name : Settings::kLanguages)
        settings.allFlags.push_back("Flags/" + std::string(name));
    // The name comes from the translations, so a new language needs its own `languageName` entry.
    StyledText& languageName = addMenuTranslatedLabel(*language, "Name", {170, 0}, {300, 80},
                                                      "Localization.languageName", 36, kParchment);
    languageName.twoLines = false;
    addSignButton(*language, "MoreFlag", {kMoreX, 0}, kSignSide, "▶", kBronze,
                  call(settings, &Settings::MoreFlag));

    // ---- the rows the menu hides: pointer speed and resolution ----
    SceneObject* speed = addLevelRow(*window, "SpeedRow", -300, "Localization.settings_speed", kArmor,
                                     settings, &Settings::LessSpeed, &Settings::MoreSpeed,
                                     &Settings::SetupSpeedPoints, settings.speedPoints);
    // The menu gets the whole row, so hiding this one object hides the label, the signs and the
    // markers together.
    menu.changeSpeed = speed->ref();

    SceneObject* resolution = window->addChild("ResolutionRow");
    resolution->localPosition = {0, -410, 0};
    addRowLabel(*resolution, "Localization.settings_resolution");
    addSignButton(*resolution, "Less", {kLessX, 0}, kSignSide, "◀", kBronze,
                  call(settings, &Settings::LessResolution));
    StyledText& current = addMenuLabel(*resolution, "Current", {-40, 0}, {240, 70}, 34, kParchment);
    current.twoLines = false;
    settings.currentResolution = &current;
    // Stands at 135 and not at `kMoreX` like the other rows' signs, because this row also has to
    // hold the windowed box (195 to 255), its label (260 to 400) and the apply button (448 to
    // 532).
    addSignButton(*resolution, "More", {135, 0}, kSignSide, "▶", kBronze,
                  call(settings, &Settings::MoreResolution));
    Image& box = ui::addImage(*resolution, "Windowed", {225, 0}, {60, 60}, kStoneDark);
    box.cornerRadius = 8;
    Toggle& toggle = box.object().addComponent<Toggle>();
    ui::addOutline(box.object(), "Rim", {0, 0}, {60, 60}, kBronze, 8, 3);
    SceneObject* check = box.object().addChild("Check");
    ui::addPanel(*check, "Fill", {0, 0}, {38, 38}, kGold, 5);
    // The check is an object of its own, so the toggle can show and hide the mark while the box
    // and its rim stay visible.
    toggle.checkmark = check->ref();
    // Set before the handler is attached, so giving the toggle its first state does not run
    // SetupIsWindowed.
    toggle.setIsOn(false);
    const Ref<Settings> target(&settings);
    // The new value is ignored because SetupIsWindowed takes no argument; the settings reach the
    // toggle through `isWindowed`.
    toggle.onValueChanged = [target](bool) {
        if (target) target->SetupIsWindowed();
    };
    settings.isWindowed = &toggle;
    StyledText& windowed = addMenuTranslatedLabel(*resolution, "WindowedLabel", {330, 0}, {140, 70},
                                                  "Localization.settings_windowed", 28, kParchment);
    windowed.align = TextAlign::Left;
    addSignButton(*resolution, "Apply", {kMoreX + 20, 0}, kSignSide, "✓", kGold,
                  call(settings, &Settings::ApplyResolution));
    menu.changeResolution = resolution->ref();

    // ---- the way out ----
    MenuButton wishlist =
        addMenuButton(*window, "Wishlist", {-230, -150}, {560, 96}, "Localization.settings_wishlist", kGold,
                      call(settings, &Settings::AddToWishlist));
    // Settings and menu both keep a reference to the same button, so either can show or hide it;
    // look at both before changing when it appears.
    settings.wishlist = wishlist.root->ref();
    menu.wishlist = wishlist.root->ref();
    // Close works on the menu, which opened the window, while the other controls here work on the
    // settings.
    addMenuButton(*window, "Close", {330, -150}, {340, 96}, "Localization.menu_close", kBronze,
                  call(menu, &MainMenu::CloseSettings));
    return window;
}

// ---- the credits ----

SceneObject* buildCreditsWindow(SceneObject& canvas, MainMenu& menu) {
    SceneObject* window = canvas.addChild("WindowCredits");
    addScreenDim(*window);
    constexpr Vec2 kPlate{1400, 900};
    // Centred, so the plate spans y -450 to 450 and the positions below can be read against those
    // edges.
    addWindowPlate(*window, {0, 0}, kPlate, "Plate", "PlateRim", "PlateInner");
    addMenuTranslatedLabel(*window, "Title", {0, 375}, {900, 80}, "Localization.menu_credits", 54, kGold);

    // Names of works and licences are written as their makers write them, in every language.
    const struct {
        const char* heading;
        const char* source; // empty: the second line is translated too
        const char* sourceKey;
    } lines[] = {
        {"Localization.credits_icons",
         "Game Icons, game-icons.net: Lorc, Delapouite and contributors (CC BY 3.0)", ""},
        {"Localization.credits_flags", "Flag Icons by Panayiotis Lipiridis (MIT)", ""},
        {"Localization.credits_fonts", "Noto Sans and Noto Sans CJK (SIL Open Font License 1.1)", ""},
        {"Localization.credits_sounds", "", "Localization.credits_soundsSource"},
    };
    // Headings fall at 250, 100, -50 and -200, each with its source 58 below. The last source ends
    // at -286, and Close begins at -322, so a fifth entry needs a smaller step or a taller plate.
    float y = 250;
    for (const auto& line : lines) {
        addMenuTranslatedLabel(*window, "Heading", {0, y}, {1200, 56}, line.heading, 36, kGold);
        // Tests the first character of `source`: an entry with a fixed text gets a plain label,
        // and one without gets a translated label from `sourceKey`. The sounds entry is the one
        // that takes the second way.
        StyledText& source = *line.source
                                 ? addMenuLabel(*window, "Source", {0, y - 58}, {1240, 56}, 30, kParchment)
                                 : addMenuTranslatedLabel(*window, "Source", {0, y - 58}, {1240, 56},
                                                          line.sourceKey, 30, kParchment);
        // Only the plain label is filled here; doing this for the translated one would replace its
        // text with an empty string.
        if (*line.source) source.text = line.source;
        // Menu labels are bold by default; the source is set lighter to stand apart from its
        // heading, and kept on one line because its box is only 56 high.
        source.bold = false;
        source.twoLines = false;
        y -= 150;
    }
    addMenuButton(*window, "Close", {0, -370}, {340, 96}, "Localization.menu_close", kBronze,
                  call(menu, &MainMenu::CloseCredits));
    return window;
}

} // namespace mk
