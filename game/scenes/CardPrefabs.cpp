// The card templates: how each kind of card looks and what its Card component starts with.
#include "game/scenes/CardPrefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "game/level/Card.h"
#include "game/level/CardAnimator.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/content/CardTemplateSlots.h"
#include "game/scenes/LevelGraphics.h"
#include "game/scenes/LevelStyle.h"
#include "game/scenes/UiBuilder.h"
#include "game/support/ChangeFont.h"
#include "game/support/Translate.h"
#include <memory>

namespace mk {
namespace {

using namespace level_style;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{0, 0, 0, 0};
// The card's face, top to bottom: the name in up to two lines, the art window, the value badge and
// the charges. Badges keep a few pixels inside the border, so its line never doubles.
constexpr float kBadge = 46;       // value and attack badges
constexpr Vec2 kValueAt{-43, -73}; // bottom-left
constexpr Vec2 kAttackAt{42, 10};  // over the art window's top-right corner, clear of the name
constexpr Vec2 kNameAt{0, 69};     // the name's box, the card's whole width
constexpr Vec2 kNameBox{136, 62};  // two lines of the smallest text size
constexpr Vec2 kPictureAt{0, -9};  // the art window's centre
constexpr Vec2 kArtWindow{128, 86};
constexpr float kPictureSide = 78;
constexpr float kNumberSize = 40;
constexpr float kPipSide = 15;

// Where a kind shows its numbers.
struct CardLook {
    bool value = false;         // valueTxt in the bottom-left badge
    bool valueAsAttack = false; // valueTxt in the top-right badge (a trap's damage)
    bool attack = false;        // valueAttackTxt in the top-right badge
    Color valueColour = kSteel; // the badge's ring
    bool namedBySetup = false;  // set-up names the card, so the template name is not translated
};

CardLook lookOf(CardType type) {
    CardLook look;
    switch (type) {
    case CardType::food:
        look.value = true;
        look.valueColour = kHunger;
        break;
    case CardType::enemy:
    case CardType::boss:
        look.value = true;
        look.valueColour = kLife;
        look.attack = true;
        break;
    case CardType::gold:
        look.value = true;
        look.valueColour = kGold;
        break;
    case CardType::maxLife:
    case CardType::life:
        look.value = true;
        look.valueColour = kLife;
        break;
    case CardType::mana:
        look.value = true;
        look.valueColour = kMana;
        break;
    case CardType::weapon:
        look.value = true;
        look.valueColour = kSteel;
        look.namedBySetup = true;
        break;
    case CardType::armor:
        look.value = true;
        look.valueColour = kArmor;
        look.namedBySetup = true;
        break;
    case CardType::trapDamage:
        look.valueAsAttack = true;
        break;
    case CardType::spell:
    case CardType::item:
        look.namedBySetup = true;
        break;
    default:
        break;
    }
    return look;
}

MaterialPtr dissolving() {
    auto material = std::make_shared<Material>("dissolve");
    material->setFloat("_FadeAmount", 0);
    return material;
}

// A round badge with a number: dark inside, the stat's colour around.
StyledText& addNumberBadge(SceneObject& face, const std::string& name, Vec2 at, Color ring, bool diamond) {
    SceneObject* badge = face.addChild(name + "Badge");
    badge->localPosition = {at.x, at.y, 0};
    SceneObject* shape = badge->addChild("Shape");
    if (diamond) shape->localRotation = {0, 0, 45};
    const float side = diamond ? kBadge * 0.76f : kBadge;
    const float radius = diamond ? 8 : kBadge / 2;
    ui::addPanel(*shape, "Fill", {0, 0}, {side, side}, mix(kStoneDark, ring, 0.35f), radius);
    ui::addOutline(*shape, "Ring", {0, 0}, {side, side}, ring, radius, 4);
    auto& number = ui::addGraphic<StyledText>(*badge, name, {0, 1}, {kBadge, kBadge - 6});
    number.fontSize = number.bestFitMaxSize = kNumberSize;
    number.bestFit = true;
    number.color = kWhite;
    return number;
}

// The face-down side: the same for every kind, so the back tells nothing.
SceneObject* addBack(SceneObject& face) {
    SceneObject* back = face.addChild("CardBack");
    ui::addPanel(*back, "Cloth", {0, 0}, kCardSize, Color::rgb(36, 29, 40), kCardRadius);
    ui::addOutline(*back, "InlayLine", {0, 0}, {kCardSize.x - 24, kCardSize.y - 24}, kBronzeDim, 8, 2);
    ui::addIcon(*back, "Emblem", {0, 0}, 86, withAlpha(kBronze, 0.9f), "Ui/cardBack");
    for (int corner = 0; corner < 4; ++corner) {
        const float x = corner % 2 == 0 ? -48.0f : 48.0f, y = corner < 2 ? 78.0f : -78.0f;
        SceneObject* stud = back->addChild("Stud");
        stud->localPosition = {x, y, 0};
        stud->localRotation = {0, 0, 45};
        ui::addPanel(*stud, "Diamond", {0, 0}, {9, 9}, kBronze, 1);
    }
    ui::addOutline(*back, "Edge", {0, 0}, kCardSize, kBronze, kCardRadius, 4);
    return back;
}

// Builds one card's tree and fills its Card component; `data` is the template's content.
std::unique_ptr<SceneObject> buildCard(const std::string& name, const CardTemplateData& data,
                                       const CardPrefabLinks& links, const MaterialPtr& backMaterial,
                                       const MaterialPtr& borderMaterial,
                                       const MaterialPtr& portraitMaterial) {
    const CardType type = data.cardType;
    const CardLook look = lookOf(type);
    const Color kind = kindColour(type);

    auto root = std::make_unique<SceneObject>(name);
    root->tag = "Card";
    // The one graphic of the card that catches the pointer: the whole card, drawn as nothing.
    Image& catcher = root->addComponent<Image>();
    catcher.size = kCardSize;
    catcher.color = kClear;

    SceneObject* face = root->addChild("Face");
    face->addComponent<CardAnimator>();

    Image& frame = ui::addPanel(*face, "Frame", {0, 0}, kCardSize, mix(kStoneDark, kind, 0.16f), kCardRadius);
    frame.material = backMaterial;
    ui::addPanel(*face, "ArtWindow", kPictureAt, kArtWindow, mix(kStoneDark, kind, 0.06f), 10);
    ui::addOutline(*face, "ArtRim", kPictureAt, kArtWindow, withAlpha(kind, 0.45f), 10, 2);
    Image& picture =
        ui::addIcon(*face, "Picture", kPictureAt, kPictureSide, mix(kind, kWhite, 0.55f), data.mainImage);
    picture.material = portraitMaterial;
    Image& border = ui::addOutline(*face, "Border", {0, 0}, kCardSize, kind, kCardRadius, 5);
    border.material = borderMaterial;
    if (type == CardType::boss)
        ui::addOutline(*face, "BossRim", {0, 0}, {kCardSize.x - 14, kCardSize.y - 14}, kGold, 10, 2);

    // The name along the top, wrapped onto a second line when it is long.
    auto& nameText = ui::addGraphic<StyledText>(*face, "Name", kNameAt, kNameBox);
    nameText.text = data.mainName;
    nameText.fontSize = nameText.bestFitMaxSize = 21;
    nameText.bestFit = true;
    nameText.wrap = true;
    nameText.color = kParchment;
    nameText.shadowOffset = {1.5f, 1.5f};
    if (look.namedBySetup)
        nameText.object().addComponent<ChangeFont>();
    else
        nameText.object().addComponent<Translate>();

    Card& card = root->addComponent<Card>();
    card.cardType = type;
    card.value = data.value;
    card.valueAttack = data.valueAttack;
    card.goldPurchase = data.goldPurchase;
    card.cellValue = data.cellValue;
    card.isOpen = data.isOpen;
    card.description = data.description;
    static_cast<CardTables&>(card) = data;
    card.hero = links.hero;
    card.dungeon = links.dungeon;
    card.services = links.services;
    card.relic = links.relic;
    card.showVFX = links.showVFX;
    card.mainBack = &frame;
    card.mainBorder = &border;
    card.mainImage = &picture;
    card.mainName = &nameText;
    card.materialBack = backMaterial;
    card.materialBorder = borderMaterial;
    card.materialPortrait = portraitMaterial;

    if (look.value) card.valueTxt = &addNumberBadge(*face, "Value", kValueAt, look.valueColour, false);
    if (look.valueAsAttack) card.valueTxt = &addNumberBadge(*face, "Value", kAttackAt, kAttack, true);
    if (look.attack) card.valueAttackTxt = &addNumberBadge(*face, "Attack", kAttackAt, kAttack, true);

    // Point markers: charges of weapons, spells and traps, in a row along the bottom.
    if (const int points = pointMarkersOf(type); points > 0) {
        SceneObject* row = face->addChild("Points");
        const float firstX = look.value ? -10.0f : -float(points - 1) * 9.0f;
        row->localPosition = {firstX, -82, 0};
        for (int i = 0; i < points; ++i) {
            SceneObject* pip = row->addChild("Point" + std::to_string(i));
            pip->localPosition = {float(i) * 18.0f, 0, 0};
            pip->localRotation = {0, 0, 45};
            ui::addPanel(*pip, "Gem", {0, 0}, {kPipSide, kPipSide}, mix(kind, kWhite, 0.35f), 3);
            ui::addOutline(*pip, "Rim", {0, 0}, {kPipSide, kPipSide}, kStoneDark, 3, 2);
            card.allPoints.push_back(pip->ref());
        }
    }

    if (type == CardType::exit && !data.doorClosed.empty()) {
        SceneObject* door = face->addChild("DoorClosed");
        door->localPosition = {kPictureAt.x, kPictureAt.y, 0};
        ui::addPanel(*door, "Shutter", {0, 0}, {kArtWindow.x - 4, kArtWindow.y - 4},
                     mix(kStoneDark, kind, 0.06f), 9);
        ui::addIcon(*door, "Door", {0, 0}, kPictureSide, mix(kBronze, kWhite, 0.35f), data.doorClosed);
        card.doorClosed = door->ref();
    }

    // The price badge under the card, for cards that must be bought.
    SceneObject* price = face->addChild("Price");
    price->localPosition = {0, -124, 0};
    ui::addPanel(*price, "Plate", {0, 0}, {104, 40}, kStoneDark, 20);
    ui::addOutline(*price, "Rim", {0, 0}, {104, 40}, kGold, 20, 3);
    ui::addIcon(*price, "Coin", {-28, 0}, 28, kGold, "Cards/gold");
    auto& priceText = ui::addGraphic<StyledText>(*price, "Gold", {14, 0}, {56, 34});
    priceText.fontSize = priceText.bestFitMaxSize = 28;
    priceText.bestFit = true;
    priceText.color = kGold;
    card.goldObj = price->ref();
    card.goldText = &priceText;

    card.backCard = addBack(*face)->ref();

    // The mark spell's marker shows over the back of a face-down enemy.
    if (!data.mark.empty()) {
        Image& mark = ui::addIcon(*face, "Mark", {-48, 76}, 44, kAttention, data.mark);
        mark.object().setActive(false);
        card.mark = mark.object().ref();
    }
    return root;
}

} // namespace

int pointMarkersOf(CardType type) {
    switch (type) {
    case CardType::weapon:
        return 5; // a weapon rolls at most 5 points, with every upgrade
    case CardType::spell:
    case CardType::trapDamage:
        return 2; // the mage's spells and the assassin's traps hold two
    default:
        return 0;
    }
}

Prefab makeCardPrefab(const std::string& name, const CardTemplateData& data, const CardPrefabLinks& links) {
    // Shared by every card of the template; each card fades its own copies when it is removed.
    MaterialPtr back = dissolving(), border = dissolving(), portrait = dissolving();
    return Prefab(name, [name, data, links, back, border, portrait] {
        return buildCard(name, data, links, back, border, portrait);
    });
}

void assignCardPrefabs(DungeonBehaviour& dungeon, const CardTemplates& templates,
                       const CardPrefabLinks& links) {
    const std::pair<Prefab DungeonBehaviour::*, CardType> fields[] = {
        {&DungeonBehaviour::card_empty, CardType::empty},
        {&DungeonBehaviour::card_food, CardType::food},
        {&DungeonBehaviour::card_enemy, CardType::enemy},
        {&DungeonBehaviour::card_gold, CardType::gold},
        {&DungeonBehaviour::card_maxLife, CardType::maxLife},
        {&DungeonBehaviour::card_life, CardType::life},
        {&DungeonBehaviour::card_trapDamage, CardType::trapDamage},
        {&DungeonBehaviour::card_mana, CardType::mana},
        {&DungeonBehaviour::card_weapon, CardType::weapon},
        {&DungeonBehaviour::card_trapAlarm, CardType::trapAlarm},
        {&DungeonBehaviour::card_spell, CardType::spell},
        {&DungeonBehaviour::card_armor, CardType::armor},
        {&DungeonBehaviour::card_key, CardType::key},
        {&DungeonBehaviour::card_exit, CardType::exit},
        {&DungeonBehaviour::card_relic, CardType::item},
        {&DungeonBehaviour::card_boss, CardType::boss},
    };
    for (const CardTemplateSlot& slot : kCardTemplateSlots)
        for (const auto& [field, kind] : fields)
            if (kind == slot.kind)
                dungeon.*field = makeCardPrefab(std::string(slot.name), templates.*(slot.field), links);
}

} // namespace mk
