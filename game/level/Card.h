#pragma once
// One card of the level: a board card (face-down or face-up), a hand card, or a card offered by the
// reward choice or the shop. Made as a copy of its kind's template, which fixes `cardType` and
// carries the tables the card rolls its identity and numbers from on its first frame.
//
// How a card is made: build the template's tree, set what the creator sets (flags, SetSavedValues,
// savedSprite, a relic card's value), then spawn it: it wakes on spawn and sets itself up on its first
// frame. The card's root object is tagged "Card" and carries the only graphic of the card that catches
// the pointer; the face is the root's first child.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Material.h"
#include "engine/ui/PointerEvents.h"
#include "game/level/CardEnums.h"
#include "game/level/CardTables.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class SceneObject;
class Image;
class Text;
class MainHero;
class DungeonBehaviour;
class LevelServices;
class LevelRules;
class Relic;
class CardAnimator;

class Card : public Component, public PointerHandler, public CardTables {
  public:
    // ---- identity ----
    CardType cardType = CardType::empty;
    EnemyType enemyType = EnemyType::none; // ability of an enemy, kind of a boss
    EnemyStatus enemyStatus = EnemyStatus::alive;
    CanEatEnemy canEatEnemy = CanEatEnemy::yes;
    SpellType spellType = SpellType::scout; // equals rndCount once a spell is set up
    int rndCount = 0;  // table index chosen by set-up; a hand weapon, armor or spell keeps it between floors
    int rndPoints = 0; // point count rolled for a weapon
    std::string description; // localization key shown while hovered

    // ---- numbers ----
    int value = 0;       // meaning by kind: see CardType
    int valueAttack = 0; // attack of an enemy or boss
    int goldPurchase = 0;
    float cellValue = 0;        // price of one unit of value
    bool isFullRestore = false; // a reward rolled from what the hero lacks; set before set-up
    int bloodyValue = 0;        // times the vampire has fed on it; each bite hits harder by it
    int tempAttackCount = 0;    // cards opened while this ogre boss is face-up

    // ---- state ----
    bool isShow = false; // face-up
    bool inHand = false;
    bool isReward = false;  // offered by the reward choice or the shop
    bool isForGold = false; // must be bought; shows its price badge
    bool useByClick = true; // a hand card used by a tap; cleared for spells dragged onto a target
    bool isOpen = false;    // exit: the door is open; damage trap: its sound plays when it turns up

    // ---- timing (seconds) ----
    float moveTime = 0.2f;   // the peek fades; the torch spell's wait
    float scaleTime = 0.1f;  // hover scaling and lifting
    float rotateTime = 0.2f; // a whole turn; each half takes half of it
    float attackTime = 0.2f; // one attack of this enemy on the hero

    // ---- scene references and display parts ----
    Ref<MainHero> hero;
    Ref<DungeonBehaviour> dungeon;
    Ref<LevelServices> services; // sounds, colours, timings, information line, the play gate
    Ref<Relic> relic;            // whose lists feed a relic card
    Ref<SceneObject> child;      // the face: the first child, found on waking
    Ref<CardAnimator> animator;  // on the face, found on waking; runs while a board card is hovered
    Ref<SceneObject> backCard;   // shown while face-down
    Ref<SceneObject> doorClosed; // the exit's closed door
    Ref<SceneObject> goldObj;    // price badge
    Ref<Text> goldText;
    Ref<SceneObject> mark;                   // shown by the mark spell; may be absent
    Prefab showVFX;                          // effect at the card: empty card turned up, alarm removed, hits
    std::vector<Ref<SceneObject>> allPoints; // point markers, one per point; hidden ones still count
    Ref<Image> mainBack, mainBorder, mainImage; // any may be absent
    Ref<Text> mainName;
    Ref<Text> valueTxt, valueAttackTxt; // either may be absent
    // Shared by every card of the template; "_FadeAmount" 0 shows the part, 1 dissolves it.
    MaterialPtr materialBack, materialBorder, materialPortrait;
    std::string savedSprite; // picture path; when set before set-up it wins over the rolled one

    // ---- tables: the template's (CardTables) and the relic descriptions, filled at set-up ----
    std::vector<std::string> descriptionItem;

    // ---- set-up ----
    // Given numbers for a card put into the hand; both -1: the card rolls its own.
    void SetSavedValues(int right, int left);
    // Shows value and attack, or "?" while the hero is blinded.
    void RefreshValueText();

    // ---- turning, hits, removal, hover ----
    void Reveal(bool byPlayer);
    void Conceal();
    // Lowers the value; at 0 the card is killed, counted, rewarded and removed.
    void TakeHit(int hit);
    // Destroys the first point marker; answers whether any remain.
    bool SpendPoint();
    void Discard();
    // Hover and drag feedback: a hand card lifts its face, a board card starts its animator.
    void SetHoverScale(float scale);
    // An instance of `effect` at world x, y under the level canvas, gone 2 s later.
    void SpawnEffect(const Prefab& effect, float x, float y);
    void EnterCard();
    void ExitCard();
    void Peek();
    void OpenDoor();
    void BobUp();   // the hand deal
    void BobDown(); // the board deal
    void RefreshPriceColour();

    // Turning face-up with the card's on-show effect; traps go off only when byPlayer.
    Routine RevealSequence(bool byPlayer);
    // The price turns to the attention colour when the saved gold does not cover it.
    Routine PriceColourSequence();

    // PointerHandler: the pointer entering and leaving the card.
    void onPointerEnter() override { EnterCard(); }
    void onPointerExit() override { ExitCard(); }

  protected:
    void awake() override;
    void onEnable() override; // names follow a change of language
    void start() override;    // set-up on the first frame

  private:
    void SetupCard();
    void CloneMaterials();
    // While more than `count` markers remain the first is destroyed; unless `show` the rest hide.
    void SetPointCount(int count, bool show);
    // About one in five draws comes from the tiers below: Roll(0, lower), else Roll(lower, upper).
    int RollTableIndex(int lower, int upper);
    // An enemy's or boss's kind, status, appetite, picture, values and description from table row rndCount.
    void ReadEnemyRow();
    void ApplyRevealEffect(bool byPlayer);
    // `nameKey` = key and the name shows its localized text.
    void ShowName(const std::string& key);
    void ShowPicture(const std::string& picture);
    void ReportAchievement(const std::string& identifier);
    LevelRules* Rules() const; // the play controller, through the services
    float TimeMove() const;    // the services' timeMove

    Routine ConcealSequence();
    Routine DiscardSequence();
    Routine PeekSequence();
    Routine OpenDoorSequence();
    Routine BobSequence(float offset, float time);

    std::string nameKey;     // name shown in mainName; empty keeps the template's text
    bool rollValues = true;  // false once saved values were given
    int savedRightValue = 0; // meaning per kind: see SetSavedValues' callers
    int savedLeftValue = 0;
    bool isRemoving = false; // the removal has begun: no further hits, no second removal
    MaterialPtr backMaterialCopy, borderMaterialCopy, portraitMaterialCopy; // faded by the removal
};

// A card's tree built from its template, not yet spawned, so that its maker can set what the card must
// know first. Both are null, after one log line that ends with `leftOut`, when the template is missing
// or builds no card.
struct BuiltCard {
    std::unique_ptr<SceneObject> tree;
    Card* card = nullptr;
};
BuiltCard buildCard(const Prefab& cardTemplate, const std::string& leftOut);

// Takes every entry that refers to `card` out of one of the level's card lists.
void eraseCard(std::vector<Ref<Card>>& list, const Card* card);

} // namespace mk
