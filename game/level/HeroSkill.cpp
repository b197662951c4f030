// The hero's skill: the cost, the knight's smite, the vampire's bite and the rest before the next use.
#include "game/level/HeroSkill.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelText.h"
#include "game/level/MainHero.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SteamAchivements.h"
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace mk {
namespace {

constexpr float kKnightStrikeWait = 0.8f; // each undead enemy the knight marks for his smite
constexpr float kBiteWait = 0.2f;         // from the bite's effect to its sound
constexpr float kVampireTargetWait = 0.4f;
constexpr float kRest = 1.0f; // before the skill answers again
constexpr int kMassDamage = 3;

// Which heroes' skills the player has ever used, by HeroType number.
constexpr std::array<std::string_view, kHeroTypeCount> kSkillKeys{
    keys::SkillKnight,   keys::SkillVampire,     keys::SkillMage,
    keys::SkillAssassin, keys::SkillNecromancer, keys::SkillBarbarian};

bool stillAnEnemy(const DungeonBehaviour& level, const Ref<Card>& card) {
    return card &&
           std::find(level.allEnemies.begin(), level.allEnemies.end(), card) != level.allEnemies.end();
}

void effectAt(Card& card, const std::vector<Prefab>& effects, std::size_t which) {
    if (which >= effects.size()) return;
    const Vec3 at = card.object().position();
    card.SpawnEffect(effects[which], at.x, at.y);
}

} // namespace

void HeroSkill::UseHeroSkill(bool noNeedMana) {
    if (!isSkillReady) return;
    isSkillReady = false;
    startRoutine(SkillSequence(noNeedMana));
}

int HeroSkill::BiteStrength() {
    return readSavedInt(keys::VampireBiteCount); // never below 0: a negative count bites for 0
}

Routine HeroSkill::SkillSequence(bool noNeedMana) {
    co_await NextFrame();
    if (!hero || !hero->services) {
        isSkillReady = true;
        co_return;
    }
    LevelServices& level = *hero->services;

    if (hero->curMana < hero->manaForSpell && !noNeedMana) {
        level.ShowInformation(true, levelText("Localization.informNotEnoughMana"));
        isSkillReady = true;
        co_return;
    }

    level.ReportAchievement(&SteamAchivements::achiveUseFirstSkill);
    SaveStore::shared().writeInt(keys::AchiveWithoutSkill, 1);
    // A free skill fired by a counted play whose own sequence holds play blocked (a weapon's strike)
    // leaves play to that sequence, which gives it back at its end.
    insidePlay = noNeedMana && !level.isCanMove();
    level.BlockPlay();
    killCount = 0;
    biteCount = 0;
    skillTargets.clear();
    if (!noNeedMana) hero->curMana -= hero->manaForSpell; // shown by the end step's refresh

    switch (hero->heroType) {
    case HeroType::knight:
        co_await KnightStrike();
        break;
    case HeroType::vampire:
        co_await VampireBite();
        break;
    default: {
        // The other heroes' skills are counted and paid for, and touch nothing on the board.
        const auto played = std::size_t(hero->heroType);
        if (played < kSkillKeys.size()) SaveStore::shared().writeBool(kSkillKeys[played], true);
        GiveBackPlay(level);
        break;
    }
    }
    co_await EndStep();
}

Routine HeroSkill::KnightStrike() {
    LevelServices& level = *hero->services;
    SaveStore::shared().writeBool(keys::SkillKnight, true);
    hero->AddLife(hero->curArmor);
    level.PlaySound(&LevelClips::skillKnightStartSnd);

    const std::vector<Ref<Card>> enemies =
        level.dungeon ? level.dungeon->allEnemies : std::vector<Ref<Card>>{};
    for (const Ref<Card>& enemy : enemies) {
        if (!hero || !level.dungeon || !stillAnEnemy(*level.dungeon, enemy)) continue;
        if (!enemy->isShow || enemy->enemyStatus != EnemyStatus::undead) continue;
        effectAt(*enemy, hero->heroSkillVFX, 0);
        level.PlaySound(&LevelClips::skillKnightSnd);
        co_await Wait(kKnightStrikeWait);
        if (!hero || !enemy) continue;
        if (enemy->value <= hero->curArmor) ++killCount;
        skillTargets.push_back(enemy);
    }
    if (!hero) co_return;

    // Every marked enemy is struck at once: those the smite kills leave the board only now.
    const int strike = hero->curArmor;
    for (const Ref<Card>& target : skillTargets)
        if (target) target->TakeHit(strike);
    if (killCount >= kMassDamage) level.ReportAchievement(&SteamAchivements::achiveTripleKill);
    GiveBackPlay(level);
}

Routine HeroSkill::VampireBite() {
    LevelServices& level = *hero->services;
    SaveStore::shared().writeBool(keys::SkillVampire, true);
    biteCount = 0;
    level.PlaySound(&LevelClips::skillVampireStartSnd);

    const int bite = BiteStrength();
    const std::vector<Ref<Card>> enemies =
        level.dungeon ? level.dungeon->allEnemies : std::vector<Ref<Card>>{};
    for (const Ref<Card>& enemy : enemies) {
        if (!hero || !level.dungeon || !stillAnEnemy(*level.dungeon, enemy) || !enemy->isShow) continue;
        if (enemy->canEatEnemy == CanEatEnemy::yes) {
            ++biteCount;
            if (enemy->value <= bite) ++killCount;
            effectAt(*enemy, hero->heroSkillVFX, 1);
            co_await Wait(kBiteWait);
            level.PlaySound(&LevelClips::skillVampireSnd);
            if (!enemy || !enemy->isShow) continue;
        }
        co_await Wait(kVampireTargetWait);
        if (enemy) skillTargets.push_back(enemy);
    }
    if (!hero) co_return;

    for (const Ref<Card>& target : skillTargets)
        if (target) target->TakeHit(bite);
    SaveStore::shared().writeInt(keys::VampireBiteCount, bite / 2);
    if (level.rules) level.rules->ShowVampireBiteCount();
    if (killCount >= kMassDamage) level.ReportAchievement(&SteamAchivements::achiveTripleKill);
    GiveBackPlay(level);
    hero->AddHungry(biteCount);
    hero->AddLife(killCount);
}

void HeroSkill::GiveBackPlay(LevelServices& level) const {
    if (!insidePlay) level.GivePlayBackIfHeroLives();
}

Routine HeroSkill::EndStep() {
    if (hero) {
        const SaveStore& store = SaveStore::shared();
        const bool everyHero = std::all_of(kSkillKeys.begin(), kSkillKeys.end(),
                                           [&](std::string_view key) { return store.readBool(key, false); });
        if (everyHero && hero->services)
            hero->services->ReportAchievement(&SteamAchivements::achiveAllHeroSkill);
        hero->RefreshStats();
    }
    co_await Wait(kRest);
    isSkillReady = true;
}

} // namespace mk
