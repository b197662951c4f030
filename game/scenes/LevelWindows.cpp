/*
 * Builds the level canvas's upper layers: the hero's blood and damage glows, the leave-run
 * question, the result window and the loading veil. Each builder creates its objects, then stores
 * links to them in the hero or the controller, which work them during play. Button clicks travel
 * the other way, through a `Ref` to the controller. The level scene calls the builders in the
 * order they stand here, which is also the drawing order, so the veil covers the windows and the
 * windows cover the glows.
 */
#include "game/scenes/LevelWindows.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/LevelWidgets.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/ChangeFont.h"
#include <array>
#include <memory>

namespace mk {
namespace {

using namespace level_style;

constexpr Vec2 kScreen{Engine::kCanvasWidth, Engine::kCanvasHeight};
constexpr Color kBloodRed = Color::rgb(140, 8, 12);

VignetteImage& addVignette(SceneObject& parent, const std::string& name, Color color, float depth) {
    auto& glow = ui::addGraphic<VignetteImage>(parent, name, {0, 0}, kScreen);
    glow.color = color;
    glow.depth = depth;
    // The glow spans the whole canvas, so as a pointer target it would catch clicks meant for the
    // cards and panels under it.
    glow.raycastTarget = false;
    return glow;
}

// A line of the result window, filled by the controller.
StyledText& addResultLine(SceneObject& parent, const std::string& name, float y) {
    StyledText& line = addLabel(parent, name, {0, y}, {620, 44}, 32, kParchment, TextAlign::Left);
    // The line's words are written by code rather than taken from a key, so it gets `ChangeFont`
    // for the language's font instead of `Translate`.
    line.object().addComponent<ChangeFont>();
    return line;
}

} // namespace

void buildOverlays(SceneObject& canvas, MainHero& hero) {
    SceneObject* overlays = canvas.addChild("Overlays");
    // The milder of two blood states: fainter and shallower than the one below (alpha 0.35 and
    // depth 130 against 0.65 and 230). Both start hidden, and the hero keeps a reference to each.
    VignetteImage& little = addVignette(*overlays, "BloodLittle", withAlpha(kBloodRed, 0.35f), 130);
    little.object().setActive(false);
    hero.bloodLittle = little.object().ref();

    VignetteImage& many = addVignette(*overlays, "BloodMany", withAlpha(kBloodRed, 0.65f), 230);
    const std::array<Vec2, 4> corners{Vec2{-860, 440}, Vec2{860, 440}, Vec2{-860, -440}, Vec2{860, -440}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // The splashes are children of the heavy glow, so they are shown and hidden with it.
        // Centred at 860 and 240 wide, a splash reaches 980, 20 past the canvas edge at 960, so it
        // looks cut off by the screen.
        Image& splash = ui::addIcon(many.object(), "Splash" + std::to_string(i), corners[i], 240,
                                    withAlpha(kBloodRed, 0.55f), "Ui/blood");
        // Quarter turns of 0, 90, 180 and 270 degrees keep the one picture from looking repeated
        // in the corners.
        splash.object().localRotation = {0, 0, 90.0f * float(i)};
    }
    many.object().setActive(false);
    hero.bloodMany = many.object().ref();

    // Flashed to full strength by a hit, then fading: a red glow around the screen's edge.
    VignetteImage& flash = addVignette(*overlays, "DamageFlash", withAlpha(Color::rgb(255, 36, 36), 0), 220);
    // This glow stays active and is invisible through its zero alpha instead. At full alpha its
    // edge reaches an opacity of 0.7, so even the strongest flash lets the board show through.
    flash.strength = 0.7f;
    hero.damageScreenEffect = &flash;
}

void buildWindows(SceneObject& canvas, MoveByFinger& moveByFinger, const std::string& heroPortrait) {
    SceneObject* windows = canvas.addChild("Windows");
    // The button handlers copy this `Ref`. The controller lives on the level object, not under the
    // canvas, so each handler checks that it still exists before calling it.
    const Ref<MoveByFinger> controller(&moveByFinger);

    // ---- the leave-run question ----
    SceneObject* question = windows->addChild("WindowIsExit");
    // Added before the plate and buttons so that it lies under them while covering the rest of the
    // screen.
    addScreenDim(*question);
    // The question wraps onto as many as four lines in the longest languages.
    addWindowPlate(*question, {0, 40}, {860, 440}, "Plate", "Rim", "Inner");
    ui::addIcon(*question, "Door", {0, 196}, 70, kAttention, "Ui/leave");
    StyledText& ask = addTranslatedLabel(*question, "Question", {0, 72}, {780, 170},
                                         "Localization.exit_question", 32, kParchment);
    ask.bold = false;
    ask.wrap = true;
    addTextButton(*question, "Yes", {-170, -100}, {280, 76}, "Localization.exit_yes", kAttention,
                  [controller] {
                      if (controller) controller->YesExit();
                  });
    addTextButton(*question, "No", {170, -100}, {280, 76}, "Localization.exit_no", kArmor, [controller] {
        if (controller) controller->NoExit();
    });
    // Hidden once built; the controller's reference is what brings the window up later.
    question->setActive(false);
    moveByFinger.windowIsExit = question->ref();

    // ---- the result window ----
    SceneObject* result = windows->addChild("WindowResult");
    addScreenDim(*result);
    addWindowPlate(*result, {0, 0}, {900, 860}, "Plate", "Rim", "Inner");
    StyledText& title = addLabel(*result, "Title", {0, 334}, {760, 80}, 64, kGold);
    title.object().addComponent<ChangeFont>();
    moveByFinger.resultTxt = &title;

    // A loss hides the hero's portrait and lays bare the skull under it.
    ui::addIcon(*result, "Fallen", {0, 196}, 120, withAlpha(kAttention, 0.8f), "Ui/skull");
    SceneObject* portrait = result->addChild("NewHeroPortrait");
    portrait->localPosition = {0, 196, 0};
    // The opaque disc, a full circle 156 across, sits at the same place as the 120-wide skull and
    // covers it. Disc, picture and ring share one parent, so hiding that parent uncovers the skull
    // in one step.
    ui::addPanel(*portrait, "Disc", {0, 0}, {156, 156}, kStoneDark, 78);
    ui::addIcon(*portrait, "Picture", {0, -2}, 114, mix(kParchment, kGold, 0.35f), heroPortrait);
    ui::addOutline(*portrait, "Ring", {0, 0}, {156, 156}, kGold, 78, 5);
    moveByFinger.newHeroPortrait = portrait->ref();

    ui::addPanel(*result, "Rule", {0, 100}, {640, 2}, kBronzeDim);
    // Six lines at a step of 54 run from 62 down to -208. Their boxes are 44 tall, which leaves 10
    // between them and ends the last at -230, clear of the menu button's top at -288. A seventh
    // line would need the button or the plate moved.
    constexpr float kFirstLine = 62, kLineStep = 54;
    moveByFinger.resultTrovTime = &addResultLine(*result, "Time", kFirstLine);
    moveByFinger.resultTrovCardPlayed = &addResultLine(*result, "CardsPlayed", kFirstLine - kLineStep);
    moveByFinger.resultTrovDamage = &addResultLine(*result, "Damage", kFirstLine - 2 * kLineStep);
    moveByFinger.resultTrovKilledEnemy = &addResultLine(*result, "Killed", kFirstLine - 3 * kLineStep);
    moveByFinger.resultTrovFood = &addResultLine(*result, "Food", kFirstLine - 4 * kLineStep);
    moveByFinger.resultTrovDestroyCard = &addResultLine(*result, "Destroyed", kFirstLine - 5 * kLineStep);
    addTextButton(*result, "ToMainMenu", {0, -330}, {380, 84}, "Localization.result_menu", kGold,
                  [controller] {
                      if (controller) controller->ToMainMenu();
                  });
    result->setActive(false);
    moveByFinger.windowResult = result->ref();
}

void buildVeil(SceneObject& canvas, MoveByFinger& moveByFinger) {
    Image& veil = ui::addImage(canvas, "Loading", {0, 0}, kScreen, Color::rgb(8, 6, 10));
    // Play is given back by the deal while the veil's last wisps still fade: it must not take the pointer.
    veil.raycastTarget = false;
    auto material = std::make_shared<Material>("dissolve");
    material->setFloat("_FadeAmount", 0);
    // The image and the controller share this one material, so a value set through
    // `materialLoading` changes how the veil is drawn. Giving either of them its own copy would
    // break that link.
    veil.material = material;
    moveByFinger.loading = &veil;
    moveByFinger.materialLoading = material;
}

} // namespace mk
