#pragma once
// The level: builds the floor's board and hand from the card templates, deals them in, keeps the lists
// through which the run finds its cards, and lays out the reward choice or shop after a floor.
// A new one comes with every floor's level scene; what a run carries lives in the save store.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/CardEnums.h"
#include "game/level/ResultType.h"
#include <string>
#include <vector>

namespace mk {

class SceneObject;
class GridLayout;
class Card;
class MainHero;
class LevelServices;
class RewardChoice;

class DungeonBehaviour : public Component {
  public:
    // ---- scene references ----
    Ref<LevelServices> services; // sounds, timings, the play gate, the controller's rules
    Ref<MainHero> mainHero;
    Ref<GridLayout> grid;                    // the board, laid out row by row until the deal switches it off
    Ref<GridLayout> result;                  // the reward and shop cards
    Ref<SceneObject> hand;                   // parent of the hand cards
    std::vector<Ref<SceneObject>> handCards; // hand slots: slot n places the n-th hand card
    Ref<SceneObject> canvas;                 // the level canvas: borders, removed cards, spawned effects
    std::vector<Prefab> emptyBorders;        // one is drawn at random under each cell
    Ref<SceneObject> resultChoice, resultShop; // the reward window and the shop window
    Ref<SceneObject> btnSkip;
    Ref<RewardChoice> rewards; // lays out the offer after the floor's exit
    Prefab card_empty, card_food, card_enemy, card_gold, card_maxLife, card_life, card_trapDamage, card_mana,
        card_weapon, card_trapAlarm, card_spell, card_armor, card_key, card_exit, card_relic, card_boss;

    // ---- tuning tables ----
    std::vector<int> countCardOnLevel;       // board cards per floor band (0..5)
    std::vector<int> countEnemiesOnLevel;    // enemy-or-trap cards per floor (0..29)
    std::vector<ResultType> resultTypeFloor; // entry k: the offer after floor k
    std::vector<Ref<Card>> allCards;         // further cards of the scene, cleared with the board

    // ---- lists ----
    std::vector<Ref<Card>> allDeckCards;      // board cards, in order of placement
    std::vector<Ref<Card>> allEnemies;        // board enemies and the boss, in order of placement
    std::vector<Ref<Card>> allHandCards;      // the hand, in slot order
    std::vector<Ref<Card>> allResultCards;    // cards on offer; not empty while a reward choice is open
    std::vector<Ref<SceneObject>> allBorders; // borders under the board cells, later the result cells

    // ---- state ----
    bool isBossLevel = false;
    bool enemyOpenAnother = false; // a showFriend enemy has been set up on this floor

    // Builds and deals the floor; false: the boss floor's second wave around the lone boss.
    void BuildFloor(bool firstBuild);
    // Takes a card out of the hand and board lists and closes the gap in the hand.
    void RemoveCard(Ref<Card> card);
    // Every face-down enemy turns face-up, as if the player had opened it.
    void RevealHiddenEnemies();
    // The reward window or shop after the floor's exit.
    void ShowRewardChoice();

  protected:
    void start() override; // the first build

  private:
    Routine BuildFloorSequence(bool firstBuild);
    void ComposeBoard(bool firstBuild);
    void PlaceOtherCards(int count);
    // The template the random table gives for f (0..8); none when this floor or hero draws again.
    const Prefab* TableCard(int f);
    void ShuffleBoard();
    // The stored hand's kinds as the floor sees them while it is composed.
    void ReadStoredHandTypes();
    bool StoredHandHolds(CardType type) const;
    // The board cards among the grid's children, in grid order; a card fading out after its kill is
    // still a child of the grid for a while but no longer part of the board.
    std::vector<SceneObject*> BoardObjects() const;
    // Second wave: every board card takes the place and turn of the border laid under its cell.
    void PlaceBoardOnBorders();
    Ref<Card> AddBoardCard(const Prefab& cardTemplate);
    Ref<Card> AddHandCard(const Prefab& cardTemplate, int right, int left, const std::string& pictureName);
    void AddStartingHand();
    void RestoreStoredHand();
    // The template of a stored hand entry's CardType number; none for a kind the hand cannot hold.
    const Prefab* StoredHandTemplate(int type) const;
    float TimeMove() const; // the services' timeMove
    // A card that is still part of the scene: not destroyed and not about to be.
    static bool StillExists(const Ref<Card>& card);
    void LayBoardBorders();
    Routine DealHand();
    Routine DealBoard();
    Routine RealignHand(Ref<Card> card);
    Routine PauseForReveal(Ref<Card> card);

    int cardsToPlace = 0;             // cards still to place while the board is composed
    int nextHandSlot = 0;             // slot of the next card AddHandCard adds
    bool alarmTrapPlaced = false;     // at most one alarm trap per level scene
    Ref<Card> lastRevealedEnemy;      // the last enemy turned up by RevealHiddenEnemies
    bool isBuilding = false;          // a floor build runs until its board deal ends
    std::vector<int> storedHandTypes; // CardType numbers of the stored hand, read when the board is composed
};

} // namespace mk
