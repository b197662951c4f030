// The menu itself and the three carousel screens: hero choice, upgrades, relic choice.
#include "game/scenes/MenuScreens.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/CardEnums.h"
#include "game/menu/MainMenu.h"
#include "game/menu/SelectRelic.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/UiBuilder.h"
#include <array>
#include <functional>

namespace mk {
namespace {

using namespace level_style;
using namespace menu_style;

constexpr Color kWhite{1, 1, 1, 1};
constexpr float kTitleY = 448;

// The vault behind the menu's screens: a stone wall over a darker floor, and the glow of two torches.
void addVault(SceneObject& screen) {
    // The backdrop goes in first because later siblings are drawn over earlier ones. It also takes
    // the pointer, so objects beneath the screen are not clicked through it.
    addScreenBackdrop(screen, Color::rgb(24, 20, 27));
    ui::addPanel(screen, "Floor", {0, -522}, {Engine::kCanvasWidth, 36}, kStoneDark);
    ui::addPanel(screen, "FloorEdge", {0, -504}, {Engine::kCanvasWidth, 4}, kBronzeDim);
    // One torch on each side, at x -815 and 815.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 at{side * 815, 120};
        // Four discs share one centre, with diameters 400, 315, 230 and 145. Each is nearly
        // transparent (0.035), but the middle lies under all four, so the glow grows stronger
        // towards the torch without a gradient picture. The radius d / 2 turns the square panel
        // into a circle.
        for (int ring = 0; ring < 4; ++ring) {
            const float d = 400 - 85.0f * float(ring);
            ui::addPanel(screen, "Glow", at, {d, d}, withAlpha(Color::rgb(255, 150, 60), 0.035f), d / 2);
        }
        ui::addIcon(screen, "Torch", {at.x, at.y - 10}, 150, mix(kBronze, kParchment, 0.3f), "Ui/torch");
    }
}

StyledText& addTitle(SceneObject& screen, const std::string& key) {
    return addMenuTranslatedLabel(screen, "Title", {0, kTitleY}, {1100, 90}, key, 60, kGold);
}

// The five slots of a carousel, as children of its row.
void addSlots(SceneObject& row, Ref<SceneObject>& prev2, Ref<SceneObject>& prev, Ref<SceneObject>& cur,
              Ref<SceneObject>& next, Ref<SceneObject>& next2) {
    // Pairs each of the caller's references with its x in the row: -760, -430, 0, 430 and 760. The
    // references are held as pointers so that the loop below writes straight into the fields of
    // the component that runs the carousel.
    const std::array<std::pair<Ref<SceneObject>*, float>, 5> slots{
        {{&prev2, -kHiddenSlotX}, {&prev, -kSlotX}, {&cur, 0}, {&next, kSlotX}, {&next2, kHiddenSlotX}}};
    const char* names[] = {"PortraitPrev2", "PortraitPrev", "PortraitCur", "PortraitNext", "PortraitNext2"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // A slot is an empty object that only marks a place. Cards and slots are children of the
        // same row, so a slot's local position can be used for a card without conversion.
        SceneObject* slot = row.addChild(names[i]);
        slot->localPosition = {slots[i].second, 0, 0};
        *slots[i].first = slot->ref();
    }
}

void addArrows(SceneObject& screen, std::function<void()> prev, std::function<void()> next) {
    // The arrows come after the row and draw over it: the right one begins at x 615 - 55 = 560,
    // while a full-size card in the side slot reaches 430 + 170 = 600.
    addSignButton(screen, "Prev", {-kArrowX, kCarouselY}, 110, "◀", kBronze, std::move(prev));
    addSignButton(screen, "Next", {kArrowX, kCarouselY}, 110, "▶", kBronze, std::move(next));
}

// Draws the plate and its rim, then returns the text laid over them. The text box is 1240 by 210,
// which leaves 40 units free at the sides and 20 above and below. It is separate from
// ui::addPanel, which draws a single shape.
Text& addPanel(SceneObject& screen) {
    ui::addPanel(screen, "PanelPlate", {0, kPanelY}, kPanelSize, withAlpha(kStone, 0.92f), 24);
    ui::addOutline(screen, "PanelRim", {0, kPanelY}, kPanelSize, kBronzeDim, 24, 3);
    return addPanelText(screen, "Description", {0, kPanelY}, {kPanelSize.x - 80, kPanelSize.y - 40}, 34);
}

// A plate standing where a button would: the locked hero, the upgrade at its maximum.
SceneObject* addMark(SceneObject& screen, const std::string& name, const std::string& key, Color colour,
                     const std::string& picture) {
    // The mark takes the size and place of the main button but gets no Button component, so it has
    // no click action of its own. Nothing here hides it or the buttons at the same place; the menu
    // receives a reference to each.
    SceneObject* mark = screen.addChild(name);
    mark->localPosition = {0, kBottomRowY, 0};
    const Vec2 size{kMainButton.x, kMainButton.y};
    ui::addPanel(*mark, "Plate", {0, 0}, size, mix(kStoneDark, colour, 0.18f), size.y / 2);
    ui::addOutline(*mark, "Rim", {0, 0}, size, withAlpha(colour, 0.7f), size.y / 2, 3);
    ui::addIcon(*mark, "Icon", {-size.x / 2 + 58, 0}, 50, colour, picture);
    // The caption box runs from x -125 to 165 on the 460-wide plate, clear of the icon, which ends
    // at -147.
    addMenuTranslatedLabel(*mark, "Caption", {20, 0}, {size.x - 170, size.y - 16}, key, 40, colour);
    return mark;
}

// A button with its caption on the left and a crystal price on the right; returns the price text.
Text& addPriceButton(MenuButton& b, Vec2 size) {
    // Between the candle and the crystal.
    const float left = -size.x / 2 + size.y * 0.95f, right = size.x / 2 - 180;
    // addMenuButton has already laid the caption out for a button without a price, so it is moved
    // and narrowed here. At 560 by 100 the caption would reach x 240; now it runs from -185 to
    // 100, centred at -42.5, and leaves the right end to the crystal at 130 and the price at 205.
    b.caption->object().localPosition.x = (left + right) / 2;
    b.caption->size = {right - left, size.y - 16};
    ui::addIcon(*b.root, "Crystal", {size.x / 2 - 150, 0}, 46, kCrystal, "Ui/crystal");
    StyledText& price =
        addMenuLabel(*b.root, "Price", {size.x / 2 - 75, 0}, {110, size.y - 24}, 38, kParchment);
    // addMenuLabel allows two lines by default; a number has to stay on one.
    price.twoLines = false;
    return price;
}

// The crystal button of a carousel screen, as wide as its caption and price need; returns the price.
Text& addBuyButton(SceneObject& screen, const std::string& name, const std::string& key,
                   std::function<void()> action, Ref<SceneObject>& button) {
    // 100 units wider than the main button, to make room for the price. It still spans only x -280
    // to 280, clear of the back button, which ends at -395.
    const Vec2 size{560, kMainButton.y};
    MenuButton b = addMenuButton(screen, name, {0, kBottomRowY}, size, key, kCrystal, std::move(action));
    // Two results leave this function: the reference to the whole button, for showing and hiding
    // it, goes out through `button`, and the price text is returned.
    button = b.root->ref();
    return addPriceButton(b, size);
}

// A carousel screen's vault and title, and the row its cards stand in; returns the row.
SceneObject& addCarouselRow(SceneObject& screen, const std::string& titleKey, const std::string& rowName) {
    // The vault must be added before the title and the row, since its backdrop covers the whole
    // screen and would otherwise be drawn over them.
    addVault(screen);
    addTitle(screen, titleKey);
    // The row carries the height of the carousel, so its slots and cards keep y 0 and moving the
    // row moves them together.
    SceneObject* row = screen.addChild(rowName);
    row->localPosition = {0, kCarouselY, 0};
    return *row;
}

// Under a carousel: its arrows, the panel that describes the card in the middle and the way back.
Text& addCarouselControls(SceneObject& screen, std::function<void()> prev, std::function<void()> next,
                          const std::string& backName, std::function<void()> back) {
    addArrows(screen, std::move(prev), std::move(next));
    Text& description = addPanel(screen);
    // Shares the bottom row with the screen's main action. The button is 330 wide around x -560,
    // so it ends at -395, left of whatever stands in the middle.
    addMenuButton(screen, backName, {kBackX, kBottomRowY}, kBackButton, "Localization.menu_back", kBronze,
                  std::move(back));
    return description;
}

} // namespace

// ---- the menu itself ----

SceneObject* buildMainScreen(SceneObject& canvas, MainMenu& menu) {
    SceneObject* screen = canvas.addChild("WindowMenu");
    addVault(*screen);
    // A large, almost transparent picture, added before the title and the buttons so that they are
    // drawn over it.
    ui::addIcon(*screen, "Gate", {0, -60}, 760, withAlpha(kBronze, 0.07f), "Ui/cardBack");

    StyledText& title = addMenuLabel(*screen, "Title", {0, 360}, {1200, 170}, 150, kGold);
    // Set directly instead of through a translation key, so the title reads the same in every
    // language.
    title.text = "MURKHOLD";
    title.twoLines = false;
    title.shadowOffset = {5, 6};
    ui::addPanel(*screen, "TitleRule", {0, 262}, {640, 4}, kBronze);
    ui::addIcon(*screen, "SkullLeft", {-360, 262}, 44, kBronze, "Ui/skull");
    ui::addIcon(*screen, "SkullRight", {360, 262}, 44, kBronze, "Ui/skull");

    // The order of this table is the order on screen, from top to bottom. Each entry carries the
    // MainMenu operation its button runs, so a new button needs only a new line here and enough
    // room below.
    const struct {
        const char* name;
        const char* key;
        Color colour;
        void (MainMenu::*operation)();
    } buttons[] = {
        {"Play", "Localization.menu_play", kGold, &MainMenu::ToHero},
        {"Upgrades", "Localization.menu_upgrades", kCrystal, &MainMenu::OpenUpdates},
        {"Settings", "Localization.menu_settings", kBronze, &MainMenu::OpenSettings},
        {"Credits", "Localization.menu_credits", kBronze, &MainMenu::OpenCredits},
        {"Exit", "Localization.menu_exit", kAttention, &MainMenu::Exit},
    };
    // The centres fall at 130, 8, -114, -236 and -358. With buttons 100 high and a step of 122, a
    // gap of 22 stays between neighbours, and the last button ends at -408, above the floor edge
    // at -504.
    float y = 130;
    for (const auto& b : buttons) {
        addMenuButton(*screen, b.name, {0, y}, {560, 100}, b.key, b.colour, call(menu, b.operation));
        y -= 122;
    }
    return screen;
}

// ---- the hero choice ----

SceneObject* buildHeroScreen(SceneObject& canvas, MainMenu& menu, const HeroTables& heroes) {
    SceneObject* screen = canvas.addChild("WindowHero");
    SceneObject* row = &addCarouselRow(*screen, "Localization.menu_chooseHero", "HeroCarousel");
    // Fills the menu's five slot references. The cards made below get no position of their own
    // here; they all start at the row's centre, and the slots are the places for them.
    addSlots(*row, menu.portraitPrev2, menu.portraitPrev, menu.portraitCur, menu.portraitNext,
             menu.portraitNext2);
    // One card for each portrait in the tables. A card and its portrait are appended together, so
    // index i means the same hero in `allHeroes` and `heroesPortraits`. Both lists only grow here,
    // so a second call with the same menu would append the cards again.
    for (std::size_t i = 0; i < heroes.allHeroPortraits.size(); ++i) {
        SceneObject* card = addCarouselCard(*row, "Hero_" + std::to_string(i), kGold);
        ui::addPanel(*card, "Disc", {0, 20}, {290, 290}, Color::rgb(132, 114, 94), 145);
        ui::addOutline(*card, "Ring", {0, 20}, {290, 290}, kGold, 145, 5);
        Image& portrait = ui::addIcon(*card, "Portrait", {0, 16}, 240, kWhite, heroes.allHeroPortraits[i]);
        ui::addIcon(*card, "SkullBottom", {0, -188}, 40, kBronze, "Ui/skull");
        menu.allHeroes.push_back(card->ref());
        menu.heroesPortraits.emplace_back(&portrait);
    }
    menu.allHeroesNames = heroes.names;
    menu.allHeroesDisc = heroes.heroDescription;
    // The returned panel text is where the menu writes about the hero in the middle. The actions
    // are bound with `call`, which holds a reference to the menu and does nothing once the menu is
    // gone.
    menu.discriptionNumber =
        &addCarouselControls(*screen, call(menu, &MainMenu::PrevHero), call(menu, &MainMenu::NextHero),
                             "Back", call(menu, &MainMenu::BackFromHero));
    menu.btnPlay = addMenuButton(*screen, "Play", {0, kBottomRowY}, kMainButton, "Localization.menu_play",
                                 kGold, call(menu, &MainMenu::NextWindow))
                       .root->ref();
    Text& price = addBuyButton(*screen, "Unlock", "Localization.menu_unlock",
                               call(menu, &MainMenu::UnlockHero), menu.btnUnlcokHero);
    // The price is written once, while the screen is built, so `cellUnlockHero` must already hold
    // its value. A later change shows only if someone writes to `unlockHeroTxt`.
    price.text = std::to_string(menu.cellUnlockHero);
    menu.unlockHeroTxt = &price;
    menu.btnNoPlay = addMark(*screen, "NoPlay", "Localization.menu_locked", kDimText, "Ui/padlock")->ref();
    return screen;
}

// ---- the upgrades ----

SceneObject* buildUpgradeScreen(SceneObject& canvas, MainMenu& menu, const UpgradeTables& upgrades) {
    SceneObject* screen = canvas.addChild("WindowUpdates");
    // The same row as the hero carousel's, so the slots there place these cards too.
    SceneObject* row = &addCarouselRow(*screen, "Localization.menu_upgrades", "UpgradeCarousel");
    // Colours go by position, so their order has to follow the order of `upgrades.pictures`.
    // Inserting an upgrade in the middle means inserting its colour here too.
    const std::array<Color, 8> colours{kindColour(CardType::food),
                                       kGold,
                                       kindColour(CardType::armor),
                                       kSteel,
                                       kSteel,
                                       kindColour(CardType::life),
                                       kindColour(CardType::maxLife),
                                       kMana};
    for (std::size_t j = 0; j < upgrades.pictures.size(); ++j) {
        // The remainder keeps the index in range if the tables hold more than eight upgrades: the
        // ninth (j = 8) starts again with the food colour.
        const Color colour = colours[j % colours.size()];
        SceneObject* card = addCarouselCard(*row, "Upgrade_" + std::to_string(j), colour);
        ui::addIcon(*card, "Picture", {0, 0}, 240, mix(colour, kWhite, 0.4f), upgrades.pictures[j]);
        // The level badge sits inside the card's upper right corner: its edges reach x 156 and y
        // 216, while the card ends at 170 and 230.
        ui::addPanel(*card, "LevelSocket", {118, 178}, {76, 76}, kStoneDark, 38);
        ui::addOutline(*card, "LevelRim", {118, 178}, {76, 76}, colour, 38, 3);
        StyledText& level = addMenuLabel(*card, "Level", {118, 178}, {66, 56}, 38, kGold);
        level.twoLines = false;
        menu.allUpdates.push_back(card->ref());
        // Appended in step with `allUpdates`, so one index finds both a card and its level text.
        // The level itself is not written here.
        menu.allUpdateResult.emplace_back(&level);
    }
    menu.allUpdateNames = upgrades.allUpdateNames;
    menu.allUpdateDesc = upgrades.allUpdateDesc;
    menu.descriptionUpdate =
        &addCarouselControls(*screen, call(menu, &MainMenu::PrevUpdate), call(menu, &MainMenu::NextUpdate),
                             "Close", call(menu, &MainMenu::CloseUpdates));
    // Unlike the unlock price on the hero screen, this one is not filled in here; the menu gets
    // the text and writes to it.
    menu.cellCrystalTxt = &addBuyButton(*screen, "Buy", "Localization.menu_buy",
                                        call(menu, &MainMenu::UpdateCard), menu.btnUpdate);
    menu.btnNoUpdate = addMark(*screen, "NoUpdate", "Localization.menu_maxLevel", kGold, "Ui/laurels")->ref();
    return screen;
}

// ---- the relic choice ----

SceneObject* buildRelicScreen(SceneObject& canvas, MainMenu& menu, SelectRelic*& selectRelic) {
    SceneObject* screen = canvas.addChild("WindowRelic");
    // The component sits on the screen object itself, unlike MainMenu, which has an object of its
    // own.
    SelectRelic& relic = screen->addComponent<SelectRelic>();
    // The caller uses this pointer as soon as the function returns, to set the sounds and relic
    // tables, so it has to be assigned on every path. The screen object holds the component; the
    // pointer is only a way to reach it.
    selectRelic = &relic;
    SceneObject* row = &addCarouselRow(*screen, "Localization.menu_chooseRelic", "RelicCarousel");
    addSlots(*row, relic.portraitPrev2, relic.portraitPrev, relic.portraitCur, relic.portraitNext,
             relic.portraitNext2);
    const Color colour = kindColour(CardType::item);
    // The cards are built for places in the offer and not for particular relics. Card and picture
    // are appended together, so `slot` indexes both lists.
    for (int slot = 0; slot < SelectRelic::kOfferedRelics; ++slot) {
        SceneObject* card = addCarouselCard(*row, "Relic_" + std::to_string(slot), colour);
        ui::addPanel(*card, "Disc", {0, 10}, {280, 280}, mix(kStoneDark, colour, 0.2f), 140);
        ui::addOutline(*card, "Ring", {0, 10}, {280, 280}, colour, 140, 4);
        Image& picture = ui::addIcon(*card, "Picture", {0, 10}, 210, mix(colour, kWhite, 0.45f), "");
        relic.allRelics.push_back(card->ref());
        relic.allRelicImage.emplace_back(&picture);
    }
    // The arrows work on SelectRelic, which runs this carousel, but the way back belongs to
    // MainMenu, which switches the windows.
    relic.discriptionNumber = &addCarouselControls(*screen, call(relic, &SelectRelic::PrevHero),
                                                   call(relic, &SelectRelic::NextHero), "Back",
                                                   call(menu, &MainMenu::BackFromRelic));
    // No reference to this button is kept, since it has neither a locked state nor a price to swap
    // with.
    addMenuButton(*screen, "Start", {0, kBottomRowY}, kMainButton, "Localization.menu_startRun", kGold,
                  call(relic, &SelectRelic::StartRun));
    return screen;
}

} // namespace mk
