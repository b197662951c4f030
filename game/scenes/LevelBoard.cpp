// The table, the board grid and its cell borders, the hand, the information line, the reward windows
// and the right panel.
#include "game/scenes/LevelBoard.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/scenes/HeroPanel.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/LevelWidgets.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/ChangeFont.h"
#include <algorithm>
#include <memory>
#include <string>

namespace mk {
namespace {

using namespace level_style;

constexpr Vec2 kCellBorder{kCardSize.x + 8, kCardSize.y + 8};

// Keeps the table under the board as large as the board the grid lays out: three to five columns and
// as many rows as the floor needs. Once the deal switches the grid off, the table stays as it is.
class BoardTableFit : public Component {
  public:
    Ref<GridLayout> grid;
    std::vector<Ref<Image>> parts; // the table's cloth and rim

  protected:
    void update() override {
        if (!grid || !grid->enabled() || grid->columns <= 0) return;
        int count = 0;
        for (const auto& child : grid->object().children())
            if (child->activeSelf() && !child->isBeingDestroyed()) ++count;
        if (count == 0) return;
        const int cols = std::min(grid->columns, count), rows = (count + grid->columns - 1) / grid->columns;
        const Vec2 size{
            float(cols) * grid->cellSize.x + float(cols - 1) * grid->spacing.x + kBoardTableMargin.x,
            float(rows) * grid->cellSize.y + float(rows - 1) * grid->spacing.y + kBoardTableMargin.y};
        for (const Ref<Image>& part : parts)
            if (part) part->size = size;
    }
};

// The seven cards of the shop fit between the side panels only closer together than a reward's few.
constexpr float kRewardSpacing = 40, kShopSpacing = 14;
constexpr int kWideOffer = 6; // from this many columns on the cards close up
constexpr Vec2 kShopWindowSize{1180, kBoardTableSize.y};

class ResultGridFit : public Component {
  public:
    Ref<GridLayout> grid;

  protected:
    void update() override {
        if (grid && grid->enabled())
            grid->spacing.x = grid->columns >= kWideOffer ? kShopSpacing : kRewardSpacing;
    }
};

// A hidden window behind the reward or shop cards: a plate and its title.
SceneObject* addRewardWindow(SceneObject& parent, const std::string& name, const std::string& titleKey,
                             Vec2 size) {
    SceneObject* window = parent.addChild(name);
    window->localPosition = {kBoardCentre.x, kBoardCentre.y, 0};
    ui::addPanel(*window, "Plate", {0, 0}, size, withAlpha(kStone, 0.97f), 24);
    ui::addOutline(*window, "Rim", {0, 0}, size, kBronze, 24, 3);
    addTranslatedLabel(*window, "Title", {0, size.y / 2 - 44}, {600, 52}, titleKey, 40, kParchment).wrap =
        true;
    window->setActive(false);
    return window;
}

} // namespace

std::vector<Prefab> makeBorderPrefabs() {
    // Three worn cells: plain, with an inner groove, with a cobweb in a corner.
    std::vector<Prefab> borders;
    for (int variant = 0; variant < 3; ++variant) {
        borders.emplace_back("Border" + std::to_string(variant), [variant] {
            auto root = std::make_unique<SceneObject>("Border");
            const Color rim = mix(kBronzeDim, kStoneLight, 0.25f * float(variant));
            ui::addPanel(*root, "Hollow", {0, 0}, kCellBorder, withAlpha(kStoneDark, 0.85f), kCardRadius + 3);
            ui::addOutline(*root, "Rim", {0, 0}, kCellBorder, rim, kCardRadius + 3, 2);
            if (variant == 1)
                ui::addOutline(*root, "Groove", {0, 0}, {kCellBorder.x - 22, kCellBorder.y - 22},
                               withAlpha(rim, 0.5f), 9, 1.5f);
            if (variant == 2)
                ui::addIcon(*root, "Cobweb", {46, 76}, 44, withAlpha(kDimText, 0.25f), "Cards/empty");
            return root;
        });
    }
    return borders;
}

void buildBoardTable(SceneObject& canvas, DungeonBehaviour& dungeon, MoveByFinger& moveByFinger) {
    SceneObject* table = canvas.addChild("Table");
    table->localPosition = {kBoardCentre.x, kBoardCentre.y, 0};
    Image& cloth = ui::addPanel(*table, "Cloth", {0, 0}, kBoardTableSize, withAlpha(kStoneDark, 0.6f), 26);
    Image& rim = ui::addOutline(*table, "Rim", {0, 0}, kBoardTableSize, withAlpha(kBronzeDim, 0.8f), 26, 2);
    BoardTableFit& fit = table->addComponent<BoardTableFit>();
    fit.parts = {&cloth, &rim};

    // The reward choice and the shop lie under their cards, which the result grid lays out.
    dungeon.resultChoice =
        addRewardWindow(canvas, "ResultChoice", "Localization.reward_choose", kBoardTableSize)->ref();
    dungeon.resultShop = addRewardWindow(canvas, "ResultShop", "Localization.shop", kShopWindowSize)->ref();
    SceneObject* result = canvas.addChild("ResultGrid");
    result->localPosition = {kBoardCentre.x, kBoardCentre.y - 20, 0};
    // The fit comes first, so the grid lays the cards out with the spacing of the same frame.
    ResultGridFit& resultFit = result->addComponent<ResultGridFit>();
    GridLayout& resultGrid = result->addComponent<GridLayout>();
    resultGrid.columns = 4;
    resultGrid.cellSize = kCardSize;
    resultGrid.spacing = {kRewardSpacing, 60};
    resultFit.grid = &resultGrid;
    dungeon.result = &resultGrid;
    // The skip button under an offer: on to the next floor without a reward.
    const Ref<MoveByFinger> controller(&moveByFinger);
    Button& skip =
        addTextButton(canvas, "Skip", {kBoardCentre.x, kBoardCentre.y - kBoardTableSize.y / 2 + 50},
                      {240, 64}, "Localization.skip", kBronze, [controller] {
                          if (controller) controller->MoveToNextLevel();
                      });
    skip.object().setActive(false);
    dungeon.btnSkip = skip.object().ref();

    // The information panel in the right panel, between the relics and the discard place.
    SceneObject* line = canvas.addChild("InformationLine");
    line->localPosition = {kInformation.x, kInformation.y, 0};
    ui::addPanel(*line, "Plate", {0, 0}, kInformationPlate, withAlpha(kStoneDark, 0.6f), 18);
    ui::addOutline(*line, "Rim", {0, 0}, kInformationPlate, withAlpha(kBronzeDim, 0.6f), 18, 1.5f);
    auto& information = ui::addGraphic<StyledText>(*line, "Text", {0, 0}, kInformationSize);
    information.fontSize = information.bestFitMaxSize = 28;
    information.bestFit = true;
    information.bold = false;
    information.wrap = true;
    information.align = TextAlign::Left;
    information.valign = TextVAlign::Top;
    information.color = kInform;
    information.object().addComponent<ChangeFont>();
    moveByFinger.services->information = &information;
    moveByFinger.services->informColor = kInform;
    moveByFinger.services->attentionColor = kAttention;
}

void buildBoardAndHand(SceneObject& canvas, DungeonBehaviour& dungeon) {
    SceneObject* board = canvas.addChild("Board");
    board->localPosition = {kBoardCentre.x, kBoardCentre.y, 0};
    GridLayout& grid = board->addComponent<GridLayout>();
    grid.columns = 3;
    grid.cellSize = kCardSize;
    grid.spacing = kBoardSpacing;
    dungeon.grid = &grid;
    if (SceneObject* table = canvas.findChild("Table"))
        if (auto* fit = table->getComponent<BoardTableFit>()) fit->grid = &grid;

    // The hand: a tray, five slots fanned out gently, and the hand cards over them.
    SceneObject* tray = canvas.addChild("HandTray");
    tray->localPosition = {kHandCentre.x, kHandCentre.y, 0};
    ui::addPanel(*tray, "Cloth", {0, -kHandTrayDrop}, kHandTraySize, withAlpha(kStoneDark, 0.8f), 24);
    ui::addOutline(*tray, "Rim", {0, -kHandTrayDrop}, kHandTraySize, withAlpha(kBronzeDim, 0.8f), 24, 2);

    SceneObject* hand = canvas.addChild("Hand");
    hand->localPosition = {kHandCentre.x, kHandCentre.y, 0};
    dungeon.hand = hand->ref();
    for (int i = 0; i < kHandSlotCount; ++i) {
        const float offset = float(i) - float(kHandSlotCount - 1) / 2; // -2 .. 2
        SceneObject* slot = hand->addChild("HandSlot" + std::to_string(i));
        slot->localPosition = {offset * kHandSpacing, -kHandDropPerSlot * offset * offset, 0};
        slot->localRotation = {0, 0, -kHandTurnPerSlot * offset};
        ui::addOutline(*slot, "Outline", {0, 0}, kCardSize, withAlpha(kBronzeDim, 0.55f), kCardRadius, 2);
        dungeon.handCards.push_back(slot->ref());
    }
    dungeon.canvas = canvas.ref();
}

void buildRightPanel(SceneObject& canvas, MainHero& hero, MoveByFinger& moveByFinger,
                     const RelicTables& relics) {
    SceneObject* panel = canvas.addChild("RightPanel");
    panel->localPosition = {kRightPanelX, 0, 0};
    ui::addPanel(*panel, "Stone", {0, 0}, kSidePanelSize, withAlpha(kStone, 0.94f), 22);
    ui::addOutline(*panel, "Rim", {0, 0}, kSidePanelSize, kBronzeDim, 22, 3);

    // Leave the run: asks first.
    SceneObject* close = panel->addChild("BtnClose");
    close->localPosition = {118, 476, 0};
    Image& closeFace = close->addComponent<Image>();
    closeFace.size = {78, 78};
    closeFace.color = mix(kStoneDark, kAttention, 0.25f);
    closeFace.cornerRadius = 39;
    Button& closeButton = close->addComponent<Button>();
    const Ref<MoveByFinger> controller(&moveByFinger);
    closeButton.onClick = [controller] {
        if (controller) controller->IsExit();
    };
    const Ref<Image> closeRef(&closeFace);
    const Color rest = closeFace.color, lit = mix(kStoneDark, kAttention, 0.5f);
    closeButton.onHover = [closeRef, rest, lit](bool inside) {
        if (closeRef) closeRef->color = inside ? lit : rest;
    };
    ui::addOutline(*close, "Rim", {0, 0}, {78, 78}, kAttention, 39, 3);
    ui::addIcon(*close, "Door", {0, 0}, 48, mix(kAttention, {1, 1, 1, 1}, 0.5f), "Ui/leave");
    moveByFinger.btnClose = close->ref();

    // The relic bar under its title.
    addTranslatedLabel(*panel, "RelicsTitle", {-44, 476}, {230, 44}, "Localization.relics", 32, kParchment);
    ui::addPanel(*panel, "RelicsRule", {0, 432}, {310, 2}, kBronzeDim);
    SceneObject* bar = buildRelicBar(*panel, hero, relics);
    bar->localPosition = {-157, kRelicBarTop, 0};

    // The discard place: a hand card dropped here is thrown away.
    SceneObject* discard = panel->addChild("DestroyPlace");
    discard->tag = "DestroyPlace";
    discard->localPosition = {0, kDiscardY, 0};
    Image& pit = discard->addComponent<Image>();
    pit.size = kDiscardSize;
    pit.color = withAlpha(Color::rgb(14, 10, 14), 0.9f);
    pit.cornerRadius = 26;
    ui::addOutline(*discard, "Rim", {0, 0}, kDiscardSize, withAlpha(kAttention, 0.55f), 26, 3);
    ui::addOutline(*discard, "Inner", {0, 0}, {kDiscardSize.x - 30, kDiscardSize.y - 30},
                   withAlpha(kBronzeDim, 0.6f), 20, 1.5f);
    ui::addIcon(*discard, "Flames", {0, 24}, 128, withAlpha(kAttention, 0.75f), "Ui/discard");
    addTranslatedLabel(*discard, "Caption", {0, -84}, {260, 48}, "Localization.discard", 30, kDimText);
}

} // namespace mk
