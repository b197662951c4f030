#pragma once
// The card play controller of the level: turns pointer, touch and gamepad input into card moves,
// applies played cards to the hero, runs the spells, fights, floor exit, rewards and results, and
// writes the information line. The play gate of the level services is the one gate on input: every
// timed sequence that moves or plays cards blocks play while it runs.
//
// The camera, raycaster and event system of the level are the engine's own: the pointer goes to world
// units through Engine::screenToWorld and is raycast with Engine::pointer().raycast.
//
// Start-up order: the hero must start before the controller (be created first), so that the hero's
// saved life is loaded when the controller looks at it for startedWithOneLife.
#include "engine/audio/AudioSource.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Material.h"
#include "engine/ui/PointerEvents.h"
#include "game/level/CardEnums.h"
#include "game/level/LevelRules.h"
#include "game/level/RelicPeriods.h"
#include "game/support/MyControl.h"
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mk {

class SceneObject;
class Graphic;
class Image;
class Text;
class Card;
class MainHero;
class DungeonBehaviour;
class LevelServices;
class DragAndDrop;
class CardPlay;
class HeroFlights;
class BoardAttacks;
class Spells;
class FloorExit;
class BoardTaps;
class CardTaking;

class MoveByFinger : public Component, public LevelRules {
  public:
    // ---- scene references ----
    Ref<DungeonBehaviour> dungeon;
    Ref<MainHero> hero;
    Ref<LevelServices> services; // sounds, achievements, the information line, timings, the play gate
    // The concerns of play, each on the level's object; the operations below forward to them.
    Ref<DragAndDrop> dragAndDrop;
    Ref<CardPlay> cardPlay;
    Ref<HeroFlights> heroFlights;
    Ref<BoardAttacks> boardAttacks;
    Ref<Spells> spells;
    Ref<FloorExit> floorExit;   // the exit walked through, the floor change and the next floor
    Ref<BoardTaps> boardTaps;   // taps on face-up board cards
    Ref<CardTaking> cardTaking; // cards taken into the hand, rewards and shop purchases
    Ref<Text> vampireBiteCount;
    Ref<Image> loading;          // the full-screen veil
    MaterialPtr materialLoading; // the veil's shared material; "_FadeAmount" 0 covers, 0.85 dissolved
    Ref<SceneObject> btnClose;   // leaves the run; hidden once the exit door is walked through
    Ref<SceneObject> windowResult, windowIsExit;
    Ref<Text> resultTxt;
    Ref<SceneObject> newHeroPortrait; // hidden on a loss
    Ref<Text> resultTrovTime, resultTrovCardPlayed, resultTrovDamage, resultTrovKilledEnemy, resultTrovFood,
        resultTrovDestroyCard;

    // ---- tuning ----
    int maxHandCard = 5;
    int countMovesBossRound = 10; // hits a ghost boss takes before it attacks
    RelicPeriods relicPeriods;    // how often the relics that act on counted plays act

    // ---- play state ----
    bool isStartMove = false;               // a card is being dragged
    Ref<Card> tempCard;                     // the card under the pointer, or the card being dragged
    Ref<SceneObject> tempCardMove;          // the dragged card's object while a drag is on
    int curHandMax = 0;                     // cards in the hand: the index of the next free hand slot
    int curMovesBossRound = 0;              // hits still needed before the ghost boss attacks
    int countPlayCard = 0;                  // copy of the saved "countPlayCard"
    int countShowCard = 0;                  // cards opened on this floor
    int isClickGamepad = 0;                 // action-driven click: 1 pressed, -1 released, 0 idle
    Vec2 pointerData;                       // screen position the last raycast was made at
    std::vector<RaycastHit> raycastResults; // objects under the pointer, topmost first
    bool isQuickTap = false;                // the 0.2 s after a press on a card
    RoutineHandle clickRoutine;             // the running Click
    Vec2 touchScreenPosition;               // last touch, in screen pixels
    Vec2 startCardPosition;                 // world x, y of the picked card at the press
    Vec3 startCardRotation;                 // its rotation angles at the press
    Vec3 dragOffset;                        // pointer world position minus the card's at the drag's start
    std::unique_ptr<MyControl> controls;    // made when the controller wakes
    MaterialPtr loadingFadeMaterial;        // the veil's own copy of materialLoading
    bool isExitUnlocked = false;            // the key has been dropped on the exit on this floor
    bool startedWithOneLife = false;        // the hero had exactly 1 life when the floor began
    int shownEnemyCount = 0;                // face-up enemies, as last recounted
    bool firstShownKeyOrExit = false;       // the first card opened on this floor was the key or the exit
    // The local clock the run's duration is read from; empty: the system clock.
    std::function<std::time_t()> clockNow;

    // ---- state, start-up and input ----
    // Writes the information line (through the level services).
    void ShowInformation(bool attention, const std::string& text);
    void ShowVampireBiteCount() override; // "+" and the saved "VampireBiteCount"
    void TouchPosition(Vec2 touch);
    Vec3 PointerWorldPosition() const;              // z is 0.1
    std::vector<Ref<Card>> GetShownEnemies() const; // the face-up cards of the enemy list
    // Moves and turns a card back while play is blocked, resetting its hover scale.
    Routine Move(Ref<SceneObject> whatMove, Vec3 whereMove, Vec3 whereRotate);
    Routine Click(); // the tap window
    void RaycastUnderPointer();
    // The card under the dragged one: the second object of the last raycast, or null.
    Card* CardUnderDragged() const;
    // The dragged card glides back to where it was picked up, and the drag ends.
    void ReturnDraggedCard();
    bool PressedThisFrame() const;
    bool ReleasedThisFrame() const;
    void BeginDrag(); // a drag of tempCard

    // ---- playing a card onto the hero ----
    void PlayCardOnHero(Ref<Card> card);
    void SettleDraggedCard();
    Routine ConsumeCard(Ref<Card> card);
    void OnCardPlayed(Ref<Card> card) override;
    Routine AfterMoveCheck();

    // ---- card values applied to the hero ----
    Routine FlyToHeroSequence(Ref<Card> card, Ref<SceneObject> icon);
    void ApplyCardValue(CardType type, int value, Ref<SceneObject> copy);
    Routine RelicTakenSequence(Ref<Card> card);

    // ---- fights ----
    void OpenCard(Ref<Card> card, bool byPlayer) override;
    Routine OpenCardSequence(Ref<Card> card, bool byPlayer);
    void HideCard(Ref<Card> card);
    Routine HideCardSequence(Ref<Card> card);
    // Every face-up enemy attacks the hero once, in the enemy list's order.
    Routine EnemyTurnSequence();
    Routine EnemyAttackSequence(Ref<Card> enemy);
    // Counts the face-up enemies and sets the power-up enemies' attack to it; only for enemy cards.
    void RecountShownEnemies(Ref<Card> card) override;
    void GhostBossHit() override;
    Routine StrikeMotion(Ref<SceneObject> moving, Ref<SceneObject> target, bool withHitEffect,
                         AudioClip clip);
    Routine WeaponAttackSequence();
    Routine CharmedAttackSequence();
    Routine TrapKillSequence(Ref<Card> dragged);
    // The triple-result relic fires on this counted play (the relic flashes when it is asked).
    bool IsTripleResult();

    // ---- targeted spells: the dragged spell strikes the card under it ----
    Routine CharmSequence();
    Routine BerserkSequence();
    Routine EnergizeSequence();
    Routine LeechSequence();
    Routine ExecutionSequence();

    // ---- board taps ----
    // A tap on a face-up board card.
    Routine UseBoardCard(Ref<Card> card);

    // ---- taking cards ----
    // A tapped card that is no foe, trap, key or exit, or the charmed enemy: taken, used or bought.
    void CollectCard(Ref<Card> card);
    void TakeCard(Ref<Card> card);

    // ---- floor exit and next floor ----
    Routine ClearFloorSequence();
    void ClearBoard();
    // Stores the hand and loads the level scene again for the next floor; the skip button calls it.
    void MoveToNextLevel();
    Routine NextFloorSequence();
    // Veil: set to dissolved and shown, then closed over `seconds`; or opened over `seconds`.
    void ShowVeilDissolved(); // the veil shown, still see-through, ready to close
    void CloseVeil(float seconds);
    void OpenVeil(float seconds);

    // ---- the hand ----
    void SaveHandCards() override; // the stored hand carried to the next floor, in hand slot order
    void HandCardAdded() override;
    bool HoverCard(Ref<Card> card) override;

    // ---- results and leaving the run ----
    void ShowResults(bool win) override;
    Routine ResultsSequence(bool win);
    // "{0:00}:{1:00}:{2:00}" of hours, minutes, seconds.
    static std::string FormatPlayTime(int seconds);
    // The text form of "TrovPlayedTime" that the run start writes: local "YYYY-MM-DD hh:mm:ss".
    static std::string RunStartTimeText(std::time_t when);
    // That text read back; empty when it is not one.
    static std::optional<std::time_t> ParseRunStartTime(std::string_view text);
    // Whole seconds from the run start's text to `now`; 0 (with a log line) when the text cannot be read
    // or lies ahead of `now`.
    static int PlayedSeconds(std::string_view startText, std::time_t now);
    void IsExit(); // the leave-run question, hiding the board
    void NoExit();
    void YesExit();
    void ToMainMenu();
    Routine LeaveRunSequence();

  protected:
    void awake() override;     // makes controls
    void onEnable() override;  // enables the action maps
    void onDisable() override; // disables them
    void start() override;     // level start
    void update() override;    // the frame loop

  private:
    Routine LiftLoadingVeil();
    Vec2 PointerScreenPosition() const; // the touch on phones and tablets, else the mouse
    bool HeroIsDead() const;
    float TimeMove() const; // the services' timeMove
    void FillResultWindow(bool win);

    // The board's graphics switched off by the leave-run question; NoExit switches exactly these on.
    // The cards stay active, so a turn or removal under way goes on and the board comes back whole.
    std::vector<Ref<Graphic>> hiddenByQuestion;
};

} // namespace mk
