#pragma once
// The fourteen spells. A hero spell (scout, sacrifice, rest, vanish, torch, chaos, mark, regeneration,
// purification) is tapped onto the hero and runs the hero's spell routine; a targeted spell (charm,
// berserk, energize, leech, execution) is dragged onto a card and strikes it with the dragged card's
// motion. Every spell gives the after-spell step (the relic's mana, the played-card count) and marks
// its kind as used for good; once all fourteen are, the mages' guild achievement follows at the next
// hero spell.
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/CardEnums.h"
#include "game/level/LevelConcern.h"
#include <string_view>
#include <vector>

namespace mk {

class Card;

class Spells : public LevelConcern {
  public:
    // Uses of the controller: the dragged spell, the card under it, the strike motion and the settling.

    std::vector<Ref<Card>> torchTargets; // the torch's face-down cards still to pick from

    // Casts a tapped hero spell; while a reward choice is open only those that need no board do.
    void PlaySpell(Ref<Card> spell);
    // With the board empty, the spells that look at the board (scout, vanish, torch, mark) are refused.
    bool CanPlaySpell(const Card& spell) const;
    // The hero's spell routine, one branch per hero spell.
    Routine SpellSequence(Ref<Card> spell);

    // The targeted spells: the dragged spell is the controller's tempCard, the target the card under it.
    Routine CharmSequence();
    Routine BerserkSequence();
    Routine EnergizeSequence();
    Routine LeechSequence();
    Routine ExecutionSequence();

    // The save key that records the kind as used.
    static std::string_view SpellKey(SpellType kind);

  private:
    // The first step of every targeted spell: play blocked and the dragged card's strike on the target.
    Routine Strike(Ref<Card> spell, Ref<Card> target, bool withHitEffect, bool berserkSound);
    // The last step: the kind recorded and the dragged card settled.
    Routine Settle(SpellType kind);
    // The frame of a targeted spell: the strike on the card under the dragged spell, `effect` (with the
    // after-spell step where the spell has it), then the last step.
    using TargetedEffect = void (Spells::*)(const Ref<Card>& spell, const Ref<Card>& target);
    Routine TargetedSpell(SpellType kind, bool withHitEffect, bool berserkSound, TargetedEffect effect);
    // The dragged card returns to the hand place it holds now (the hand may have closed up under it).
    void ReturnToOwnPlace(const Card& spell);
    void AfterSpell(Card* spell); // the hero's after-spell step
    void CheckAllSpells();

    void Scout(Card* spell);
    void Sacrifice(Card* spell);
    void Rest(Card* spell);
    void Vanish(Card* spell);
    void Torch(Card* spell);
    void Chaos(Card* spell);
    void Mark(Card* spell);
    void Regeneration(Card* spell);
    void Purification(Card* spell);
    // The middles of the targeted spells; the target may have gone during the strike.
    void Berserk(const Ref<Card>& spell, const Ref<Card>& target);
    void Energize(const Ref<Card>& spell, const Ref<Card>& target);
    void Leech(const Ref<Card>& spell, const Ref<Card>& target);
    void Execution(const Ref<Card>& spell, const Ref<Card>& target);
};

} // namespace mk
