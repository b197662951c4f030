// The hero's level start, the stat operations, the redraw of its panel and the relic bar.
#include "game/level/MainHero.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/HeroSkill.h"
#include "game/level/LevelServices.h"
#include "game/level/Relic.h"
#include "game/level/RelicSlots.h"
#include "game/level/Spells.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SoundManager.h"
#include "game/support/SteamAchivements.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace mk {
namespace {

constexpr int kFloorsInRun = 30;         // floors 0..29; from 30 on the floor line names the boss
constexpr int kRelicMaximumBonus = 5;    // what each of the four maximum relics adds
constexpr float kBarFullMultiplier = 10; // a full bar's slices are drawn small
constexpr float kBarPartMultiplier = 0.25f;

int saved(std::string_view key) {
    return readSavedInt(key);
}
void save(std::string_view key, int value) {
    SaveStore::shared().writeInt(key, value);
}

std::string localized(const std::string& key) {
    if (key.empty()) return {};
    auto text = localization().lookup(key);
    return text ? replaceLineBreaks(*text) : std::string{};
}

template <class T> T entry(const std::vector<T>& table, int i, const char* tableName) {
    if (i >= 0 && std::size_t(i) < table.size()) return table[std::size_t(i)];
    logWarning(std::string("hero table ") + tableName + " has no entry " + std::to_string(i));
    return T{};
}

void show(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

std::string statLine(int current, int maximum) {
    return std::to_string(current) + " / " + std::to_string(maximum);
}

} // namespace

// ---- level start ----

void MainHero::awake() {
    if (crystalTxt && crystalTxt->object().parent()) crystalTxt->object().parent()->setActive(false);
    if (SceneObject* music = Engine::current().find("MainMusic"))
        mainMusic = music->getComponent<AudioSource>();
    LoadRelics();
}

void MainHero::onEnable() {
    if (nameHero) nameHero->text = localized(entry(names, HeroIndex(), "names"));
    RefreshFloorLine();
}

void MainHero::start() {
    Engine::current().clock().setTargetFrameRate(60);
    show(changeResolution, false);
    show(changeSpeed, false);

    const int hero = HeroIndex();
    if (nameHero) nameHero->text = localized(entry(names, hero, "names"));
    for (auto& skill : skills)
        show(skill, false);
    if (hero < int(skills.size())) show(skills[std::size_t(hero)], true);
    manaForSpell = entry(manaForSkills, hero, "manaForSkills");
    if (manaForSpellTxt) manaForSpellTxt->text = std::to_string(manaForSpell);
    RefreshFloorLine();
    heroType = HeroType(hero);
    if (heroPortrait) heroPortrait->picture = entry(allHeroPortraits, hero, "allHeroPortraits");

    if (saved(keys::FirstTime) != 0) {
        curFear = saved(keys::CurFear);
        curMana = saved(keys::CurMana);
        curLife = saved(keys::CurLife);
        curHungry = saved(keys::CurHungry);
        maxFear = saved(keys::MaxFear);
        maxMana = saved(keys::MaxMana);
        maxLife = saved(keys::MaxLife);
        maxHungry = saved(keys::MaxHungry);
        curArmor = saved(keys::CurArmor);
        isFear = saved(keys::IsFear) == 1;
        isHungry = saved(keys::IsHungry) == 1;
        isBlindness = saved(keys::IsBlindness) == 1;
        isWeakness = saved(keys::IsWeakness) == 1;
        isCurse = saved(keys::IsCurse) == 1;
        isSilence = saved(keys::IsSilence) == 1;
        isRegeneration = saved(keys::IsRegeneration) == 1;
        regenerationCount = saved(keys::RegenerationCount);
    } else {
        save(keys::RelicAddMaxFear, 0);
        save(keys::RelicAddMaxMana, 0);
        save(keys::RelicAddMaxHP, 0);
        save(keys::RelicAddMaxHungry, 0);
        save(keys::RelicMoreHungryLessHp, 0);
        maxMana = entry(heroMana, hero, "heroMana");
        maxLife = entry(heroLife, hero, "heroLife");
        maxHungry = entry(heroHungry, hero, "heroHungry");
        maxFear = entry(heroFear, hero, "heroFear");
        curFear = 0;
        curMana = 0;
        curHungry = maxHungry;
        curLife = maxLife;
        regenerationCount = 0;
        curArmor = 0;
    }

    // Each relic's change to the maxima is made once per run; asking first makes a carried one flash.
    auto once = [this](RelicType relicType, std::string_view key, int& maximum) {
        if (HasRelic(relicType) && saved(key) == 0) {
            maximum += kRelicMaximumBonus;
            save(key, 1);
        }
    };
    once(RelicType::relic_addMaxFear, keys::RelicAddMaxFear, maxFear);
    once(RelicType::relic_addMaxMana, keys::RelicAddMaxMana, maxMana);
    once(RelicType::relic_addMaxHP, keys::RelicAddMaxHP, maxLife);
    once(RelicType::relic_addMaxHungry, keys::RelicAddMaxHungry, maxHungry);
    if (HasRelic(RelicType::relic_moreHungryLessHp) && saved(keys::RelicMoreHungryLessHp) == 0) {
        save(keys::RelicMoreHungryLessHp, 1);
        maxHungry = int(std::lround(maxHungry * 1.5));
        maxLife = maxLife / 2;
        curLife = std::min(curLife, maxLife);
    }

    FreeUnusedMemory();
    RefreshStats();
}

void MainHero::RefreshFloorLine() {
    if (!currentLevel) return;
    const int level = saved(keys::Level);
    if (level >= kFloorsInRun)
        currentLevel->text = localized("Localization.boss");
    else
        currentLevel->text = localized("Localization.level") + " " + std::to_string(level + 1) + "/" +
                             std::to_string(kFloorsInRun);
}

void MainHero::FreeUnusedMemory() {
    stopAllRoutines();
    Engine::current().platform().releaseUnusedAssets();
}

int MainHero::HeroIndex() const {
    const int hero = saved(keys::Hero);
    if (hero >= 0 && hero < kHeroTypeCount) return hero;
    logWarning("saved hero " + std::to_string(hero) + " is no hero; the knight is played");
    return 0;
}

// ---- the redraw ----

void MainHero::RefreshStats() {
    if (curFear >= maxFear) {
        curFear = 0;
        AddRandomStatus();
    }

    if (goldTxt) goldTxt->text = "\u0445 " + std::to_string(saved(keys::Gold));
    if (crystalTxt) crystalTxt->text = "\u0445 " + std::to_string(saved(keys::Crystal));

    if (fearHeroTxt) fearHeroTxt->text = statLine(curFear, maxFear);
    if (hungryHeroTxt) hungryHeroTxt->text = statLine(curHungry, maxHungry);
    if (manaHeroTxt) manaHeroTxt->text = statLine(curMana, maxMana);
    if (lifeHeroTxt) lifeHeroTxt->text = statLine(curLife, maxLife);

    save(keys::CurFear, curFear);
    save(keys::CurMana, curMana);
    save(keys::CurLife, curLife);
    save(keys::CurHungry, curHungry);
    save(keys::MaxFear, maxFear);
    save(keys::MaxMana, maxMana);
    save(keys::MaxLife, maxLife);
    save(keys::MaxHungry, maxHungry);

    SetBarFill(fearHeroImg, curFear, maxFear);
    SetBarFill(hungryHeroImg, curHungry, maxHungry);
    SetBarFill(manaHeroImg, curMana, maxMana);
    SetBarFill(lifeHeroImg, curLife, maxLife);

    if (curHungry <= 0) {
        show(statusHungry, true);
        DungeonBehaviour* level = services ? services->dungeon.get() : nullptr;
        if (isFear && !isHungry && level && !level->allHandCards.empty()) {
            // Starving in fear: one hand card is dropped at once, without its removal routine.
            const int n = int(level->allHandCards.size());
            Ref<Card> lost = level->allHandCards[std::size_t(Random::shared().rangeInclusive(0, n - 1))];
            level->RemoveCard(lost);
            if (lost) Engine::current().destroy(&lost->object());
        }
        if (!isHungry) {
            PlaySound(&LevelClips::hungrySnd);
            show(statusVFX, true);
        }
        isHungry = true;
    } else {
        show(statusHungry, false);
        isHungry = false;
    }

    const float r = maxLife > 0 ? float(curLife) / float(maxLife) : 0.0f;
    if (r > 0.66f) {
        show(bloodLittle, false);
        show(bloodMany, false);
    } else if (r >= 0.33f) {
        show(bloodLittle, true);
        show(bloodMany, false);
    } else {
        show(bloodLittle, false);
        show(bloodMany, true);
    }

    if (curArmor > 0) {
        show(armorImg, true);
        if (armorHeroTxt) armorHeroTxt->text = std::to_string(curArmor);
    } else {
        show(armorImg, false);
        if (armorHeroTxt) armorHeroTxt->text.clear();
    }

    if (regenerationCount > 0) {
        isRegeneration = true;
        if (regenerationCountTxt) regenerationCountTxt->text = std::to_string(regenerationCount);
    } else {
        isRegeneration = false;
        if (regenerationCountTxt) regenerationCountTxt->text.clear();
    }

    RefreshStatuses();
    if (curLife <= 0) Die();
}

void MainHero::SetBarFill(Ref<Image> bar, int value, int max) {
    if (!bar) return;
    const float height = max != 0 ? float(value) * kBarFullHeight / float(max) : 0.0f;
    // A bar grows from its foot: the lower edge stays where the scene put it.
    SceneObject& rect = bar->object();
    const float foot = rect.localPosition.y - bar->size.y * rect.localScale.y / 2;
    bar->size = {kBarWidth, height};
    rect.localPosition.y = foot + height * rect.localScale.y / 2;
    const float multiplier = value == max ? kBarFullMultiplier : kBarPartMultiplier;
    bar->cornerRadius = kBarSliceBorder / multiplier;
}

Routine MainHero::PulseScale(Ref<SceneObject> target) {
    if (!target) co_return;
    tweenScale(*target, 1.5f, 0.2f).setEase(Ease::Linear);
    co_await Wait(0.1f);
    if (!target) co_return;
    tweenScale(*target, 1.0f, 0.2f).setEase(Ease::Linear);
}

void MainHero::Pulse(const Ref<SceneObject>& target) {
    if (target) startRoutine(PulseScale(target));
}

void MainHero::Pulse(const Ref<Text>& target) {
    if (target) startRoutine(PulseScale(target->object().ref()));
}

// ---- the stat operations ----

void MainHero::AddLife(int n) {
    Pulse(lifeHeroTxt);
    curLife = std::min(curLife + n, maxLife);
    RefreshStats();
}

void MainHero::AddMaxLife(int n) {
    Pulse(lifeHeroTxt);
    maxLife += n;
    curLife += n;
    RefreshStats();
}

void MainHero::AddMana(int n) {
    Pulse(manaHeroTxt);
    curMana = std::min(curMana + n, maxMana);
    RefreshStats();
}

void MainHero::AddHungry(int n) {
    Pulse(hungryHeroTxt);
    curHungry = std::min(curHungry + n, maxHungry);
    RefreshStats();
}

void MainHero::AddFear(int n) {
    curFear = std::min(curFear + n, maxFear);
    RefreshStats();
}

void MainHero::LowerFear(int n) {
    curFear = std::max(curFear - n, 0);
    RefreshStats();
}

void MainHero::AddArmor(int n) {
    Pulse(armorImg);
    curArmor += n;
    RefreshStats();
}

void MainHero::SetArmor(int n) {
    Pulse(armorImg);
    curArmor = n;
    RefreshStats();
}

void MainHero::AddGold(int n) {
    Pulse(goldHeroImg);
    save(keys::Gold, saved(keys::Gold) + n);
    RefreshStats();
}

void MainHero::AddCrystal(int n) {
    Pulse(crystalHeroImg);
    save(keys::Crystal, saved(keys::Crystal) + n);
    RefreshStats();
}

// ---- the relic bar ----

bool MainHero::HasRelic(RelicType type) {
    if (!allRelics) return false;
    for (const auto& child : allRelics->children()) {
        if (child->isBeingDestroyed()) continue; // the bar just rebuilt: the old relics go at the frame's end
        Relic* carried = child->getComponent<Relic>();
        if (carried && carried->relicType == type) {
            carried->Flash();
            return true;
        }
    }
    return false;
}

void MainHero::LoadRelics() {
    if (!allRelics) {
        logWarning("hero: no relic bar to load the relics into");
        return;
    }
    Engine& engine = Engine::current();
    for (const auto& child : allRelics->children())
        engine.destroy(child.get());

    const int count = saved(keys::RelicCount);
    for (int slot = 0; slot < count; ++slot) {
        const std::string key = keys::relicSlot(slot);
        const std::string text = SaveStore::shared().readString(key, "");
        const std::optional<int> type = parseRelicSlot(text);
        if (!type) {
            logWarning("relic slot " + key + " holds \"" + text +
                       "\", which names no relic; the slot is skipped");
            continue;
        }
        SceneObject* made = engine.instantiate(relic, allRelics.get());
        if (!made) {
            logWarning("hero: the relic template made no object");
            return;
        }
        made->localScale = {1, 1, 1};
        Relic* carried = made->getComponent<Relic>();
        if (!carried) {
            logWarning("hero: the relic template has no Relic component");
            engine.destroy(made);
            continue;
        }
        carried->SetupRelic(*type);
        carried->services = services;
    }
}

// ---- the skill ----

void MainHero::UseHeroSkill(bool noNeedMana) {
    if (skill) skill->UseHeroSkill(noNeedMana);
}

// ---- spells ----

void MainHero::PlaySpell(Ref<Card> spell) {
    if (spells) spells->PlaySpell(spell);
}

bool MainHero::CanPlaySpell(const Card& spell) const {
    return spells && spells->CanPlaySpell(spell);
}

void MainHero::OnSpellPlayed(Ref<Card> spell) {
    if (HasRelic(RelicType::relic_useSpellGetMana)) AddMana(1);
    if (services && services->rules) services->rules->OnCardPlayed(spell);
}

// ---- hover ----

void MainHero::EnterMouse() {
    if (services)
        services->ShowInformation(false, localized(entry(heroDescription, HeroIndex(), "heroDescription")));
}

void MainHero::ExitMouse() {
    if (services) services->ShowInformation(false, "");
}

// ---- services ----

void MainHero::ReportAchievement(const std::string& identifier) {
    if (services) services->ReportAchievement(identifier);
}

void MainHero::ReportAchievement(std::string SteamAchivements::*identifier) {
    if (services) services->ReportAchievement(identifier);
}

void MainHero::PlaySound(AudioClip LevelClips::*clip) {
    if (services) services->PlaySound(clip);
}

} // namespace mk
