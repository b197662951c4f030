// The hero's panel, the floor line and the relic bar.
#include "game/scenes/HeroPanel.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/level/Relic.h"
#include "game/level/SetupInformation.h"
#include "game/scenes/LevelEffects.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/LevelWidgets.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/ChangeFont.h"
#include "game/support/Translate.h"
#include <array>
#include <memory>
#include <string>

namespace mk {
namespace {

using namespace level_style;

constexpr Color kWhite{1, 1, 1, 1};
// The Y values are measured from the panel's centre, up being positive: the portrait sits at 352
// and the crystals at -468.
constexpr float kPortraitY = 352;
constexpr float kPortraitSide = 220;
constexpr float kStatusRowY = 212;
constexpr float kBarsY = 64;     // centre of the bars at full height
constexpr float kBarColumn = 84; // between bar columns
constexpr float kBarWidthScale = 2.2f;
constexpr float kSkillY = -230;
constexpr float kSkillSide = 120;
constexpr float kGoldY = -402;
constexpr float kCrystalY = -468;

// A round mark with an icon, hidden until its status is on.
SceneObject* addStatusMark(SceneObject& row, const std::string& name, Color color,
                           const std::string& picture) {
    // The mark is 42 wide with a radius of 21, which makes it round and fills exactly one cell of
    // the status grid; a change of size has to be made in both places.
    SceneObject* mark = row.addChild(name);
    ui::addPanel(*mark, "Fill", {0, 0}, {42, 42}, mix(kStoneDark, color, 0.3f), 21);
    ui::addOutline(*mark, "Ring", {0, 0}, {42, 42}, color, 21, 3);
    ui::addIcon(*mark, "Icon", {0, 0}, 28, mix(color, kWhite, 0.4f), picture);
    mark->setActive(false);
    return mark;
}

// Plain pointers into the finished tree, handed over so that the caller can link them to the
// hero's matching fields.
struct BarParts {
    Image* bar;
    Text* text;
};

// One stat column: the slot, the bar standing in it, the stat's icon and its "current / maximum".
BarParts addStatColumn(SceneObject& panel, const std::string& name, float x, Color color,
                       const std::string& picture) {
    SceneObject* column = panel.addChild(name);
    column->localPosition = {x, 0, 0};
    // The slot is 12 wider and 14 higher than a full bar. The groove takes 10 off each, which
    // leaves a full bar 1 clear at either side and 2 above and below.
    const Vec2 slot{MainHero::kBarWidth * kBarWidthScale + 12, MainHero::kBarFullHeight + 14};
    ui::addPanel(*column, "Slot", {0, kBarsY}, slot, kStoneDark, 10);
    ui::addPanel(*column, "Groove", {0, kBarsY}, {slot.x - 10, slot.y - 10}, mix(kStoneDark, color, 0.12f),
                 6);
    // The holder stretches the bar sideways only. Its height scale stays 1, so a height set on the
    // bar shows unchanged, and the bar itself keeps the size given by MainHero's constants.
    SceneObject* holder = column->addChild("BarHolder");
    holder->localPosition = {0, kBarsY, 0};
    holder->localScale = {kBarWidthScale, 1, 1};
    // The hero sets the bar's height and keeps its foot where it stands here.
    auto& bar =
        ui::addGraphic<Image>(*holder, "Bar", {0, 0}, {MainHero::kBarWidth, MainHero::kBarFullHeight});
    bar.color = color;
    // The bar only displays a value, so it is kept from catching the pointer.
    bar.raycastTarget = false;
    ui::addOutline(*column, "Rim", {0, kBarsY}, slot, kBronzeDim, 10, 2);
    ui::addIcon(*column, "Icon", {0, -74}, 38, color, picture);
    // Two less than the column spacing, so the boxes of neighbouring values, 82 wide at a distance
    // of 84, never touch.
    Text& text = addLabel(*column, "Value", {0, -112}, {kBarColumn - 2, 30}, 24, kParchment);
    return {&bar, &text};
}

// The skill button of one hero; only the played hero's is shown. A press pays the skill's mana.
SceneObject* addSkillButton(SceneObject& skill, const std::string& hero, MainHero& owner) {
    // The hero's name is also the last part of the picture's path, so it has to match the
    // picture's name exactly.
    SceneObject* button = skill.addChild("Skill_" + hero);
    Image& face =
        ui::addImage(*button, "Face", {0, 0}, {kSkillSide, kSkillSide}, mix(kStoneDark, kMana, 0.22f));
    face.cornerRadius = kSkillSide / 2;
    // The handler outlives this call, so it holds a Ref and tests it at each press instead of
    // keeping the reference parameter.
    const Ref<MainHero> heroRef(&owner);
    face.object().addComponent<Button>().onClick = [heroRef] {
        if (heroRef) heroRef->UseHeroSkill(false);
    };
    ui::addOutline(*button, "Ring", {0, 0}, {kSkillSide, kSkillSide}, kMana, kSkillSide / 2, 5);
    ui::addIcon(*button, "Icon", {0, 0}, 76, mix(kMana, kWhite, 0.55f), "Skills/" + hero);
    button->setActive(false);
    return button;
}

} // namespace

// Builds the floor banner and the panel under the canvas and links the parts to the fields of
// MainHero, which fills them in during play. The bite counter is the exception and goes to
// MoveByFinger. The banner is a child of the canvas and not of the returned panel, so moving or
// hiding the panel leaves it in place.
SceneObject* buildHeroPanel(SceneObject& canvas, MainHero& hero, MoveByFinger& moveByFinger,
                            const HeroTables& tables, const LevelEffects& effects) {
    // The cast assigns only the HeroTables part of the hero; his other members keep their values.
    static_cast<HeroTables&>(hero) = tables;
    // Knight first, vampire second, the same order as the first two skill buttons below.
    hero.heroSkillVFX = {effects.knightStrike, effects.vampireBite};
    hero.torchVFX = effects.torch;
    hero.markVFX = effects.mark;
    hero.twistVFX = effects.twist;

    // ---- the floor line, on its plaque at the top of the board ----
    SceneObject* banner = canvas.addChild("FloorBanner");
    banner->localPosition = {kFloorBanner.x, kFloorBanner.y, 0};
    ui::addPanel(*banner, "Plate", {0, 0}, kFloorBannerSize, kStone, 25);
    ui::addOutline(*banner, "Rim", {0, 0}, kFloorBannerSize, kBronze, 25, 3);
    ui::addIcon(*banner, "SkullLeft", {-162, 0}, 30, kBronze, "Ui/skull");
    ui::addIcon(*banner, "SkullRight", {162, 0}, 30, kBronze, "Ui/skull");
    // The text box reaches 140 to each side, while the skulls, 30 wide at 162, begin at 147, so a
    // full line stays 7 clear of them.
    StyledText& floorLine = addLabel(*banner, "Floor", {0, 0}, {280, 40}, 30, kParchment);
    // ChangeFont rather than Translate, because the hero writes this line at run time and there is
    // no fixed key to look up.
    floorLine.object().addComponent<ChangeFont>();
    hero.currentLevel = &floorLine;

    // ---- the panel ----
    SceneObject* panel = canvas.addChild("HeroPanel");
    panel->localPosition = {kLeftPanelX, 0, 0};
    // This is the whole panel, so whatever is done to snakeObject carries the portrait, the bars
    // and the skill along.
    hero.snakeObject = panel->ref();
    ui::addPanel(*panel, "Stone", {0, 0}, kSidePanelSize, withAlpha(kStone, 0.94f), 22);
    ui::addOutline(*panel, "Rim", {0, 0}, kSidePanelSize, kBronzeDim, 22, 3);

    StyledText& name = addLabel(*panel, "Name", {0, 492}, {320, 46}, 36, kParchment);
    name.object().addComponent<ChangeFont>();
    hero.nameHero = &name;

    // Portrait medallion; the pointer over it tells the hero's story.
    SceneObject* medallion = panel->addChild("Portrait");
    medallion->localPosition = {0, kPortraitY, 0};
    Image& disc = ui::addImage(*medallion, "Disc", {0, 0}, {kPortraitSide, kPortraitSide}, kStoneDark);
    disc.cornerRadius = kPortraitSide / 2;
    // The button serves for its hover event alone; it gets no click handler. Entering and leaving
    // are passed on as a pair, so what EnterMouse begins ExitMouse can end.
    Button& hover = disc.object().addComponent<Button>();
    const Ref<MainHero> heroRef(&hero);
    hover.onHover = [heroRef](bool inside) {
        if (!heroRef) return;
        if (inside)
            heroRef->EnterMouse();
        else
            heroRef->ExitMouse();
    };
    ui::addPanel(*medallion, "Halo", {0, 0}, {kPortraitSide - 24, kPortraitSide - 24},
                 mix(kStoneDark, kGold, 0.1f), (kPortraitSide - 24) / 2);
    Image& portrait = ui::addIcon(*medallion, "Picture", {0, -4}, 168, mix(kParchment, kGold, 0.25f), "");
    hero.heroPortrait = &portrait;
    ui::addOutline(*medallion, "Ring", {0, 0}, {kPortraitSide, kPortraitSide}, kBronze, kPortraitSide / 2, 6);
    // The flashes are 260 wide over a portrait of 220, so they reach 20 past its edge all round.
    hero.statusVFX = addFlashEffect(*medallion, "StatusFlash", {0, 0}, 260, kFear, "Effects/sparkles")->ref();
    hero.regenerationVFX = addFlashEffect(*medallion, "RegenerationFlash", {0, 0}, 260,
                                          Color::rgb(96, 220, 120), "Status/regeneration")
                               ->ref();
    hero.chaosVFX = addFlashEffect(*medallion, "ChaosFlash", {0, 0}, 260, kFear, "Effects/twist")->ref();
    hero.purificationVFX =
        addFlashEffect(*medallion, "PurificationFlash", {0, 0}, 260, kGold, "Effects/sparkles")->ref();

    // The armor mark beside the portrait, shown while armor is above 0.
    SceneObject* armor = panel->addChild("Armor");
    // The shield's centre is about 132 from the portrait's. With a portrait radius of 110 and half
    // a shield of 43, the two overlap at the lower right.
    armor->localPosition = {112, 282, 0};
    ui::addIcon(*armor, "Shield", {0, 0}, 86, kArmor, "Ui/armor");
    // A child of the armor object, so switching that one object shows or hides the shield and its
    // number together.
    StyledText& armorText = addLabel(*armor, "Value", {0, 4}, {56, 44}, 34, kWhite);
    armor->setActive(false);
    hero.armorImg = armor->ref();
    hero.armorHeroTxt = &armorText;

    // ---- statuses ----
    // The marks that are on sit side by side, centred under the portrait.
    SceneObject* statuses = panel->addChild("Statuses");
    statuses->localPosition = {0, kStatusRowY, 0};
    GridLayout& row = statuses->addComponent<GridLayout>();
    // One column for each of the seven marks keeps them in a single row, at most 7 x 42 + 6 x 4 =
    // 318 wide. An eighth mark would need another column here to stay on it.
    row.columns = 7;
    row.cellSize = {42, 42};
    row.spacing = {4, 4};
    hero.statusFear = addStatusMark(*statuses, "Fear", kFear, "Status/fear")->ref();
    hero.statusHungry = addStatusMark(*statuses, "Hungry", kHunger, "Status/hungry")->ref();
    hero.statusBlindness =
        addStatusMark(*statuses, "Blindness", Color::rgb(206, 206, 218), "Status/blindness")->ref();
    hero.statusWeakness =
        addStatusMark(*statuses, "Weakness", Color::rgb(196, 164, 120), "Status/weakness")->ref();
    hero.statusCurse = addStatusMark(*statuses, "Curse", Color::rgb(190, 74, 210), "Status/curse")->ref();
    hero.statusSilence =
        addStatusMark(*statuses, "Silence", Color::rgb(124, 146, 210), "Status/silence")->ref();
    SceneObject* regen =
        addStatusMark(*statuses, "Regeneration", Color::rgb(96, 220, 120), "Status/regeneration");
    hero.statusRegen = regen->ref();
    // Hangs on the regeneration mark's lower right corner and, as its child, is shown and hidden
    // with it.
    hero.regenerationCountTxt = &addLabel(*regen, "Count", {15, -15}, {28, 24}, 20, kWhite);

    // ---- the four stats ----
    const std::array<Color, 4> colours{kLife, kMana, kHunger, kFear};
    const std::array<const char*, 4> names{"Life", "Mana", "Hunger", "Fear"};
    const std::array<const char*, 4> icons{"Ui/life", "Ui/mana", "Ui/hunger", "Ui/fear"};
    std::array<BarParts, 4> bars{};
    // Subtracting 1.5 centres the four columns on the panel: they stand at -126, -42, 42 and 126.
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = addStatColumn(*panel, names[i], (float(i) - 1.5f) * kBarColumn, colours[i], icons[i]);
    hero.lifeHeroImg = bars[0].bar;
    hero.lifeHeroTxt = bars[0].text;
    hero.manaHeroImg = bars[1].bar;
    hero.manaHeroTxt = bars[1].text;
    hero.hungryHeroImg = bars[2].bar;
    hero.hungryHeroTxt = bars[2].text;
    hero.fearHeroImg = bars[3].bar;
    hero.fearHeroTxt = bars[3].text;

    // ---- the skill: one button per hero, its mana cost and the silence cover ----
    SceneObject* skill = panel->addChild("Skill");
    skill->localPosition = {0, kSkillY, 0};
    ui::addPanel(*skill, "Socket", {0, 0}, {kSkillSide + 18, kSkillSide + 18}, kStoneDark,
                 (kSkillSide + 18) / 2);
    // The order fixes each button's index in hero.skills, so new names belong at the end. The list
    // has to be empty beforehand, because the lookup of index 1 below expects the vampire there.
    for (const char* heroName : {"knight", "vampire", "mage", "assassin", "necromancer", "barbarian"})
        hero.skills.push_back(addSkillButton(*skill, heroName, hero)->ref());

    // The vampire's bite strength rides on his skill button; the pointer over it explains it.
    SceneObject* bite = hero.skills[1]->addChild("BiteCount");
    bite->localPosition = {-70, -34, 0};
    Image& biteFace = ui::addImage(*bite, "Face", {0, 0}, {58, 58}, mix(kStoneDark, kLife, 0.35f));
    biteFace.cornerRadius = 29;
    SetupInformation& biteHover = bite->addComponent<SetupInformation>();
    // Taken over once at this point, so moveByFinger.services has to be set before the panel is
    // built.
    biteHover.services = moveByFinger.services;
    biteHover.description = "Localization.vampire_bite";
    ui::addOutline(*bite, "Ring", {0, 0}, {58, 58}, kLife, 29, 3);
    ui::addIcon(*bite, "Fangs", {0, 12}, 26, mix(kLife, kWhite, 0.4f), "Ui/bite");
    moveByFinger.vampireBiteCount = &addLabel(*bite, "Count", {0, -9}, {50, 26}, 22, kWhite);

    SceneObject* cost = skill->addChild("Cost");
    cost->localPosition = {0, -90, 0};
    ui::addPanel(*cost, "Plate", {0, 0}, {104, 42}, kStoneDark, 21);
    ui::addOutline(*cost, "Rim", {0, 0}, {104, 42}, kMana, 21, 3);
    ui::addIcon(*cost, "Drop", {-26, 0}, 28, kMana, "Ui/mana");
    hero.manaForSpellTxt = &addLabel(*cost, "Mana", {16, 0}, {52, 36}, 30, kWhite);

    // Added after the buttons and as large as their faces, so one cover serves whichever hero is
    // played.
    SceneObject* silenced = skill->addChild("SkillOff");
    Image& cover =
        ui::addPanel(*silenced, "Cover", {0, 0}, {kSkillSide, kSkillSide}, {0, 0, 0, 0.72f}, kSkillSide / 2);
    cover.raycastTarget = true; // a silenced skill takes no press
    ui::addIcon(*silenced, "Icon", {0, 0}, 64, Color::rgb(160, 170, 220), "Status/silence");
    silenced->setActive(false);
    hero.skillOff = silenced->ref();

    // ---- gold and crystals ----
    SceneObject* gold = panel->addChild("Gold");
    gold->localPosition = {0, kGoldY, 0};
    ui::addPanel(*gold, "Plate", {0, 0}, {300, 60}, kStoneDark, 30);
    Image& coin = ui::addIcon(*gold, "Coin", {-112, 0}, 52, kGold, "Cards/gold");
    hero.goldHeroImg = coin.object().ref();
    // The box runs from -85 to 125 and the coin ends at -86, so the number starts right beside it.
    // Left alignment lets a longer number grow away from the coin.
    hero.goldTxt = &addLabel(*gold, "Count", {20, 0}, {210, 50}, 40, kGold, TextAlign::Left);

    SceneObject* crystal = panel->addChild("Crystal");
    crystal->localPosition = {0, kCrystalY, 0};
    ui::addPanel(*crystal, "Plate", {0, 0}, {300, 54}, kStoneDark, 27);
    Image& gem = ui::addIcon(*crystal, "Gem", {-112, 0}, 46, kCrystal, "Ui/crystal");
    // The link is to the gem's scene object, as with the coin above, while the count is linked as
    // a text.
    hero.crystalHeroImg = gem.object().ref();
    // The same box as the gold count, so both numbers start on one vertical line although the gem
    // is smaller than the coin.
    hero.crystalTxt = &addLabel(*crystal, "Count", {20, 0}, {210, 46}, 34, kCrystal, TextAlign::Left);

    // Rows of the settings window that the level would hide; the level has no such window yet.
    hero.changeResolution = panel->addChild("ChangeResolution")->ref();
    hero.changeSpeed = panel->addChild("ChangeSpeed")->ref();
    return panel;
}

// ---- relics ----

void fillRelicTables(Relic& relic, const RelicTables& tables) {
    // Copies the tables, so each Relic has its own. It leaves the relic's picture and text links
    // alone; those are set by whoever builds the object.
    relic.relicName = tables.relicName;
    relic.relicDescription = tables.relicDescription;
    relic.relicImage = tables.relicImage;
    relic.relicCountPlayedCard = tables.relicCountPlayedCard;
}

// Gives the hero both halves of his relic display: the prefab a new relic is made from and the bar
// that arranges them. The bar gets no position here, so placing it is left to the caller.
SceneObject* buildRelicBar(SceneObject& parent, MainHero& hero, const RelicTables& tables) {
    constexpr float kSide = kRelicSide;
    const Color colour = kindColour(CardType::item);
    // The tables and the colour are captured by value, because the builder runs whenever a relic
    // is made, which can be long after this call's arguments are gone.
    hero.relic = Prefab("Relic", [tables, colour] {
        auto root = std::make_unique<SceneObject>("Relic");
        Image& face = root->addComponent<Image>(); // catches the pointer for the relic's hover text
        face.size = {kSide, kSide};
        face.color = mix(kStoneDark, colour, 0.18f);
        face.cornerRadius = 14;
        Relic& relic = root->addComponent<Relic>();
        // Filled before the object is handed out, so whoever receives the relic finds its tables
        // in place.
        fillRelicTables(relic, tables);
        ui::addOutline(*root, "Rim", {0, 0}, {kSide, kSide}, colour, 14, 3);
        relic.curImage = &ui::addIcon(*root, "Picture", {0, 2}, 54, mix(colour, kWhite, 0.45f), "");
        relic.curPlayedCardTxt = &addLabel(*root, "Countdown", {22, -22}, {32, 28}, 24, kWhite);
        return root;
    });

    SceneObject* bar = parent.addChild("RelicBar");
    GridLayout& layout = bar->addComponent<GridLayout>();
    layout.origin = GridLayout::Origin::TopLeft; // relics added later never move the first one
    // Relics past this number go on to the next row, each kRelicSide square with kRelicGap between
    // them.
    layout.columns = kRelicColumns;
    layout.cellSize = {kSide, kSide};
    layout.spacing = {kRelicGap, kRelicGap};
    hero.allRelics = bar->ref();
    return bar;
}

} // namespace mk
