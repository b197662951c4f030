// How the hero is hurt, starves, has its stats dealt out again by chaos, and dies.
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"
#include <algorithm>
#include <array>

namespace mk {
namespace {

// Hits, starvation and chaos change the current stats directly and then call RefreshStats to draw
// and save the result. SpendHungry becomes a one-point hit through TakeDamage once no hunger is
// left. TakeDamage and RedistributeStats report a death achievement at zero life but do not call
// Die themselves. Die sets isDeath, which makes both Die and TakeDamage return at once from then
// on.
constexpr float kHapticSeconds = 0.05f; // a light pulse

// The death achievement of each kind of damage, by DamageType number.
std::string SteamAchivements::*deathAchievement(DamageType kind) {
    switch (kind) {
    case DamageType::spell:
        return &SteamAchivements::achiveDeathBySpell;
    case DamageType::hungry:
        return &SteamAchivements::achiveDeathByHungry;
    case DamageType::trap:
        return &SteamAchivements::achiveDeathByTrap;
    case DamageType::enemy:
        return &SteamAchivements::achiveDeathByEnemy;
    }
    // Reached only by a value that matches no case, which then counts as an enemy's kill.
    return &SteamAchivements::achiveDeathByEnemy;
}

} // namespace

void MainHero::TakeDamage(int amount, bool ignoreArmor, bool fromHunger, DamageType damageType) {
    if (isDeath) return;
    Platform& platform = Engine::current().platform();
    if (platform.isHandheld()) platform.hapticPulse(kHapticSeconds);
    PlaySound(&LevelClips::enemyAttackSnd);

    // Hunger damage neither shakes the panel nor grows by the curse. The curse is added before
    // armor, so armor can absorb the extra point: a cursed hit of 4 against armor 3 becomes 5, and
    // 2 reach life.
    if (!fromHunger) {
        startRoutine(ShakeOnHit());
        if (isCurse) amount += 1;
    }
    if (!ignoreArmor) {
        const int armor = curArmor;
        if (armor > 0) {
            curArmor = std::max(armor - amount, 0);
            // Subtracts the armor held before the hit, since curArmor has already been lowered.
            // With armor 5 and a hit of 3, armor drops to 2 and amount to -2, so life is left
            // alone.
            amount -= armor;
        } else if (armor < 0) {
            curArmor = 0;
        }
    }
    if (amount > 0) {
        curLife = std::max(curLife - amount, 0);
        if (damageScreenEffect) {
            // An earlier fade still running would go on pulling the alpha down against the new
            // flash.
            killTweensOf(*damageScreenEffect);
            damageScreenEffect->color.a = 1;
            tweenAlpha(*damageScreenEffect, 0, 1.0f).setEase(Ease::Linear);
        }
    }
    if (curLife <= 0) ReportAchievement(deathAchievement(damageType));
    RefreshStats();
}

Routine MainHero::ShakeOnHit() {
    if (snakeObject) {
        // A shake returns to where it began; finishing the last one first keeps the panel in place.
        shakeTween.kill(true);
        shakeTween = tweenShakePosition(*snakeObject, 0.1f, 10.0f, 10, 90, true);
    }
    co_await NextFrame();
}

// Hunger is tested before it is spent: with 2 left, spending 3 stops at 0 without harm, and the
// next call is the one that hurts.
void MainHero::SpendHungry(int n) {
    if (curHungry <= 0) {
        curFear += 1; // the refresh that follows overflows it
        // Only the knight's armor absorbs starvation damage; for other heroes it goes straight to
        // life.
        TakeDamage(1, heroType != HeroType::knight, true, DamageType::hungry);
        return;
    }
    raiseSavedInt(keys::TrovFoodEaten, n);
    if (heroType == HeroType::vampire) curFear = std::max(curFear - 1, 0);
    curHungry = std::max(curHungry - n, 0);
    RefreshStats();
}

void MainHero::RedistributeStats() {
    int points = curFear + curHungry + curLife + curMana;
    if (points <= 0) {
        curFear = curHungry = curLife = curMana = 0;
        ReportAchievement(&SteamAchivements::achiveDeathBySpell);
        RefreshStats();
        return;
    }
    // Counters in draw order: life, mana, hunger, fear.
    const std::array<int, 4> maxima{std::max(maxLife, 0), std::max(maxMana, 0), std::max(maxHungry, 0),
                                    std::max(maxFear, 0)};
    const int room = maxima[0] + maxima[1] + maxima[2] + maxima[3];
    // The deal below ends only if every point finds a place, so points must not exceed the room.
    if (points > room) {
        logWarning("chaos: " + std::to_string(points) + " stat points but room for " + std::to_string(room) +
                   "; the rest is lost");
        points = room;
    }
    std::array<int, 4> dealt{};
    for (int given = 0; given < points;) {
        const int k = Random::shared().rangeInclusive(1, 4) - 1;
        // A draw that hits a full counter gives nothing and is repeated. A maximum of 0 never
        // receives a point.
        if (dealt[std::size_t(k)] < maxima[std::size_t(k)]) {
            ++dealt[std::size_t(k)];
            ++given;
        }
    }
    curLife = dealt[0];
    curMana = dealt[1];
    curFear = dealt[3];
    curHungry = dealt[2];
    // The draw guarantees life no share, so chaos can kill a hero who had life before it.
    if (curLife == 0) ReportAchievement(&SteamAchivements::achiveDeathBySpell);
    RefreshStats();
}

void MainHero::Die() {
    if (isDeath) return;
    if (mainMusic) mainMusic->stop();
    isDeath = true;
    if (services) {
        if (services->rules) services->rules->ShowResults(false);
        services->BlockPlay();
    }
    PlaySound(&LevelClips::deathSnd);
    startRoutine(PlayLossSound());
}

// Waits out the death clip so the two sounds follow each other; without services the wait is 0.
Routine MainHero::PlayLossSound() {
    const float length = services ? AudioSource::clipLength(services->clips.deathSnd) : 0.0f;
    co_await Wait(length);
    PlaySound(&LevelClips::gameOverSnd);
}

} // namespace mk
