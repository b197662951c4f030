// The level-wide services: sounds, achievements, the information line and the play gate.
#include "game/level/LevelServices.h"
#include "engine/ui/Text.h"
#include "game/level/MainHero.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"

namespace mk {

// ---- sound ----

void LevelServices::PlaySound(const AudioClip& clip) const {
    if (soundManager) soundManager->InstSound(clip);
}

void LevelServices::PlayDestroySound() const {
    if (soundManager) soundManager->PlaySoundOnMixer(clips.destroyCardSnd, clips.destroyCardMixer);
}

// ---- achievements ----

void LevelServices::ReportAchievement(const std::string& identifier) const {
    if (achivements) achivements->UnlockAchievement(identifier);
}

void LevelServices::ReportAchievement(std::string SteamAchivements::*identifier) const {
    if (achivements) achivements->UnlockAchievement((*achivements).*identifier);
}

// ---- the information line ----

void LevelServices::ShowInformation(bool attention, const std::string& text) {
    if (information) {
        information->text = text;
        information->color = attention ? attentionColor : informColor;
    }
    if (attention) PlaySound(clips.notSnd);
}

// ---- the play gate ----

bool LevelServices::HeroIsDead() const {
    return hero && hero->isDeath;
}

void LevelServices::GivePlayBack() {
    if (!HeroIsDead() && !enemyAttack) GiveBackUnlessOver();
}

void LevelServices::GivePlayBackIfHeroLives() {
    if (!HeroIsDead()) GiveBackUnlessOver();
}

void LevelServices::BeginEnemyTurn() {
    canMove = false;
    enemyAttack = true;
}

void LevelServices::EndEnemyTurn() {
    // A dead hero's turn never ends: play stays blocked.
    if (HeroIsDead()) return;
    enemyAttack = false;
    GiveBackUnlessOver();
}

void LevelServices::EndRun() {
    runOver = true;
    canMove = false;
}

void LevelServices::LeaveFloor() {
    leavingFloor = true;
    canMove = false;
}

void LevelServices::GiveBackUnlessOver() {
    if (!runOver && !leavingFloor) canMove = true;
}

} // namespace mk
