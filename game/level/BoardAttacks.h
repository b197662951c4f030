#pragma once
// The hero's attacks with a dragged card: a weapon or a charmed enemy from the hand struck onto a
// face-up enemy, and a face-up enemy and a damage trap dragged onto each other; and the strike motion
// that carries them and the targeted spells.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/level/LevelConcern.h"

namespace mk {

class Card;
class SceneObject;
class CardPlay;

class BoardAttacks : public LevelConcern {
  public:
    // Uses of the controller: the dragged card and the card under it.

    Ref<CardPlay> cardPlay;

    // The dragged card swings under (energize: over) its target and lunges at it (0.5 s).
    Routine StrikeMotion(Ref<SceneObject> moving, Ref<SceneObject> target, bool withHitEffect,
                         AudioClip clip);
    // The dragged weapon strikes the card under it; an enemy turn follows.
    Routine WeaponAttackSequence();
    // The dragged charmed enemy and the card under it strike each other.
    Routine CharmedAttackSequence();
    // A face-up enemy and a face-up damage trap destroy each other.
    Routine TrapKillSequence(Ref<Card> dragged);

  private:
    // The first step of every attack: play blocked, the strike, and the dragged card counted as played.
    Routine StrikeAndCount(Ref<Card> dragged, Ref<Card> target, bool withHitEffect, AudioClip clip);
};

} // namespace mk
