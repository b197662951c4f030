#pragma once
// Every sound of the level, set with the scene; each plays once through the sound service when its
// event happens.
#include "engine/audio/AudioSource.h"

namespace mk {

struct LevelClips {
    AudioClip tapOnCardSnd;  // a face-down card opened; a used card's picture starts flying
    AudioClip rotateCardSnd; // a card starts turning face-up
    AudioClip emptyCardSnd;
    AudioClip dragCardSnd; // the pointer comes over a board card
    AudioClip cardOnTableSnd;
    AudioClip addToHandSnd;
    AudioClip useCardFoodSnd, useCardGoldSnd, useCardArmorSnd, maxLifeSnd, healthSnd, manaSnd;
    AudioClip useCardKeySnd;
    AudioClip openDoorSnd;
    AudioClip destroyCardSnd; // through destroyCardMixer
    AudioClip bloodSnd;       // a bite or bare-handed strike
    AudioClip enemyAttackSnd;
    AudioClip weaponAttackSnd;
    AudioClip trapSnd, bombSnd;
    AudioClip notSnd; // a warning on the information line
    AudioClip hungrySnd;
    AudioClip deathSnd, gameOverSnd;
    AudioClip energizeCharmSnd, berserkSnd;
    AudioClip scoutSnd, vanishSnd, targetSnd, torchSnd, chaosSnd, purificationSnd, vfxRegenSnd;
    AudioClip skillKnightStartSnd, skillKnightSnd, skillVampireStartSnd, skillVampireSnd;
    AudioClip miasmSnd; // the veil dissolves or closes

    MixerGroup destroyCardMixer; // route of the removal sound
};

} // namespace mk
