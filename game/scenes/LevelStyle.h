#pragma once
// The level's look: the dungeon palette, the colour of each card kind and the places of the
// scene's parts on the 1920 x 1080 canvas (canvas pixels from the centre, y up).
#include "engine/math/Vec.h"
#include "game/level/CardEnums.h"

namespace mk::level_style {

// ---- palette ----
inline constexpr Color kBackdrop = Color::rgb(17, 14, 19);
inline constexpr Color kStone = Color::rgb(33, 28, 35);
inline constexpr Color kStoneDark = Color::rgb(22, 18, 24);
inline constexpr Color kStoneLight = Color::rgb(54, 46, 54);
inline constexpr Color kBronze = Color::rgb(158, 122, 72);
inline constexpr Color kBronzeDim = Color::rgb(98, 78, 52);
inline constexpr Color kParchment = Color::rgb(238, 224, 194);
inline constexpr Color kDimText = Color::rgb(176, 160, 140);
inline constexpr Color kShadow = Color::rgb(0, 0, 0, 200);
inline constexpr Color kInform = Color::rgb(236, 222, 190);   // plain information
inline constexpr Color kAttention = Color::rgb(255, 112, 86); // warnings
inline constexpr Color kDim = Color::rgb(6, 4, 8, 190);       // behind a window

// ---- stats ----
inline constexpr Color kLife = Color::rgb(218, 58, 64);
inline constexpr Color kMana = Color::rgb(66, 136, 238);
inline constexpr Color kHunger = Color::rgb(226, 152, 56);
inline constexpr Color kFear = Color::rgb(156, 96, 220);
inline constexpr Color kArmor = Color::rgb(122, 176, 206);
inline constexpr Color kGold = Color::rgb(246, 200, 72);
inline constexpr Color kCrystal = Color::rgb(112, 224, 232);
inline constexpr Color kSteel = Color::rgb(196, 204, 216);
inline constexpr Color kAttack = Color::rgb(236, 96, 48);

// A colour mixed towards another: t = 0 keeps `a`, 1 gives `b`; alpha from `a`.
constexpr Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
constexpr Color withAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// The border colour that tells a card's kind at a glance.
constexpr Color kindColour(CardType type) {
    switch (type) {
    case CardType::empty:
        return Color::rgb(124, 122, 134);
    case CardType::food:
        return Color::rgb(150, 196, 72);
    case CardType::enemy:
        return Color::rgb(206, 48, 48);
    case CardType::gold:
        return kGold;
    case CardType::maxLife:
        return Color::rgb(244, 112, 156);
    case CardType::life:
        return Color::rgb(236, 82, 112);
    case CardType::item:
        return Color::rgb(72, 218, 196);
    case CardType::chest:
        return kBronze;
    case CardType::trapDamage:
        return Color::rgb(236, 128, 40);
    case CardType::mana:
        return kMana;
    case CardType::weapon:
        return kSteel;
    case CardType::trapAlarm:
        return Color::rgb(250, 176, 44);
    case CardType::spell:
        return Color::rgb(168, 104, 246);
    case CardType::armor:
        return Color::rgb(96, 172, 196);
    case CardType::key:
        return Color::rgb(255, 222, 96);
    case CardType::exit:
        return Color::rgb(92, 206, 142);
    case CardType::boss:
        return Color::rgb(255, 86, 200);
    }
    return kBronze;
}

// ---- cards ----
inline constexpr Vec2 kCardSize{150, 210};
inline constexpr float kCardRadius = 14;

// ---- the middle: the floor banner, the board and the hand, top to bottom ----
// Every part keeps the side panels' margin from the canvas edge and a gap from its neighbour, so
// nothing overlaps on the tallest board the floors deal (three rows).
inline constexpr float kEdgeMargin = 15;
inline constexpr float kPartGap = 12;
inline constexpr Vec2 kFloorBannerSize{380, 50};
inline constexpr Vec2 kFloorBanner{0, 540 - kEdgeMargin - kFloorBannerSize.y / 2};
inline constexpr Vec2 kBoardSpacing{16, 16};
inline constexpr Vec2 kBoardTableMargin{70, 60}; // the table's cloth around the cards
inline constexpr int kBoardMostRows = 3;
inline constexpr int kBoardMostColumns = 5;
// The hand's five slots fan out: each one lower and turned further than the one inside it.
inline constexpr float kHandSpacing = 170;
inline constexpr int kHandSlotCount = 5;
inline constexpr float kHandDropPerSlot = 4; // times the square of the slot's distance from the middle
inline constexpr float kHandTurnPerSlot = 3; // degrees per slot from the middle
// The tray around the fanned cards: the outer slots' turned corners reach 128 below the hand's
// centre and the middle card's top 105 above it, with room to spare inside the rim.
inline constexpr Vec2 kHandTraySize{kHandSpacing * kHandSlotCount + 40, 254};
inline constexpr float kHandTrayDrop = 12; // the tray's centre under the hand's
inline constexpr Vec2 kHandCentre{0, -540 + kEdgeMargin + kHandTraySize.y / 2 + kHandTrayDrop};
// The board fills what lies between the banner and the tray.
inline constexpr float kBoardTop = kFloorBanner.y - kFloorBannerSize.y / 2 - kPartGap;
inline constexpr float kBoardBottom = kHandCentre.y - kHandTrayDrop + kHandTraySize.y / 2 + kPartGap;
inline constexpr Vec2 kBoardCentre{0, (kBoardTop + kBoardBottom) / 2};
inline constexpr Vec2 kBoardTableSize{860, 700}; // the reward windows; the table grows with the board

// ---- the side panels ----
inline constexpr float kLeftPanelX = -770;
inline constexpr float kRightPanelX = 770;
inline constexpr Vec2 kSidePanelSize{350, 1080 - 2 * kEdgeMargin};

// ---- the right panel, top to bottom (canvas pixels from the panel's centre) ----
inline constexpr float kRelicSide = 74;
inline constexpr float kRelicGap = 8;
inline constexpr int kRelicColumns = 4;
inline constexpr float kRelicBarTop = 418;
// The most relics a run can carry: the one it starts with, one from each relic reward and one from
// each shop of the thirty floors. The bar keeps room for them all.
inline constexpr int kRelicMostRows = 3;
inline constexpr Vec2 kDiscardSize{300, 260};
inline constexpr float kDiscardY = -525 + 15 + kDiscardSize.y / 2;
// The information panel, between the relics and the discard place: descriptions of what the pointer
// is over, wrapped to its width.
inline constexpr float kInformationTop =
    kRelicBarTop - kRelicMostRows * (kRelicSide + kRelicGap) + kRelicGap - kPartGap;
inline constexpr float kInformationBottom = kDiscardY + kDiscardSize.y / 2 + kPartGap;
inline constexpr Vec2 kInformationPlate{310, kInformationTop - kInformationBottom};
inline constexpr Vec2 kInformation{kRightPanelX, (kInformationTop + kInformationBottom) / 2};
inline constexpr Vec2 kInformationSize{kInformationPlate.x - 24, kInformationPlate.y - 24};

} // namespace mk::level_style
