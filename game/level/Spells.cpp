// The spells: the hero's spell routine for the spells tapped onto the hero, and the five spells
// dragged onto a card.
#include "game/level/Spells.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelText.h"
#include "game/level/MainHero.h"
#include "game/level/MoveByFinger.h"
#include "game/support/SaveKeys.h"
#include "game/support/SteamAchivements.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace mk {
namespace {

constexpr float kAfterSpell = 0.2f;      // a targeted spell's pause after its effect
constexpr int kTorchPicks = 3;           // face-down cards the torch lights
constexpr float kTorchGlow = 2.0f;       // seconds a lit card stays see-through, beyond its fades
constexpr int kRegenerationHeals = 5;    // cards opened that regeneration heals
constexpr int kEnergizeHunger = 3;       // hunger a card burnt by energize gives
constexpr int kSpellDamage = 1;          // what sacrifice and execution cost the hero
constexpr float kDefaultMoveTime = 0.2f; // a card's move time when the board holds none to ask

// The spells that take effect while a reward choice is open: they need nothing of the board.
bool castDuringRewardChoice(SpellType kind) {
    switch (kind) {
    case SpellType::sacrifice:
    case SpellType::rest:
    case SpellType::energize:
    case SpellType::chaos:
    case SpellType::regeneration:
    case SpellType::purification:
        return true;
    default:
        return false;
    }
}

bool isTargeted(SpellType kind) {
    return kind == SpellType::charm || kind == SpellType::berserk || kind == SpellType::energize ||
           kind == SpellType::leech || kind == SpellType::execution;
}

bool looksAtTheBoard(SpellType kind) {
    return kind == SpellType::scout || kind == SpellType::vanish || kind == SpellType::torch ||
           kind == SpellType::mark;
}

// A flash of the hero panel plays again from its start each time it is switched on.
void flash(const Ref<SceneObject>& effect) {
    if (!effect) return;
    if (effect->activeSelf()) effect->setActive(false);
    effect->setActive(true);
}

void effectAt(Card& card, const Prefab& effect) {
    const Vec3 at = card.object().position();
    card.SpawnEffect(effect, at.x, at.y);
}

// Half a number, halves rounded away from zero: 5 becomes 3, 3 becomes 2, 1 stays 1.
int halved(int value) {
    return int(std::lround(double(value) / 2.0));
}

// The live cards of the board, in deck order, that the test picks.
template <class Pick> std::vector<Ref<Card>> deckCards(const DungeonBehaviour& level, Pick pick) {
    std::vector<Ref<Card>> found;
    for (const Ref<Card>& card : level.allDeckCards)
        if (card && !card->object().isBeingDestroyed() && pick(*card)) found.push_back(card);
    return found;
}

} // namespace

std::string_view Spells::SpellKey(SpellType kind) {
    static constexpr std::array<std::string_view, kSpellTypeCount> kKeys{
        keys::SpellScout,        keys::SpellCharm,       keys::SpellBerserk, keys::SpellSacrifice,
        keys::SpellRest,         keys::SpellEnergize,    keys::SpellLeech,   keys::SpellVanish,
        keys::SpellTorch,        keys::SpellExecution,   keys::SpellChaos,   keys::SpellMark,
        keys::SpellRegeneration, keys::SpellPurification};
    const auto index = std::size_t(kind);
    return index < kKeys.size() ? kKeys[index] : std::string_view{};
}

// ---- hero spells ----

void Spells::PlaySpell(Ref<Card> spell) {
    if (!spell || !services) return;
    const DungeonBehaviour* level = services->dungeon.get();
    const bool rewardChoiceOpen = level && !level->allResultCards.empty();
    if (rewardChoiceOpen && !castDuringRewardChoice(spell->spellType)) return;
    startRoutine(SpellSequence(spell));
}

bool Spells::CanPlaySpell(const Card& spell) const {
    const DungeonBehaviour* level = services ? services->dungeon.get() : nullptr;
    const bool boardEmpty = !level || level->allDeckCards.empty();
    return !boardEmpty || !looksAtTheBoard(spell.spellType);
}

Routine Spells::SpellSequence(Ref<Card> spell) {
    if (!spell || !services) co_return;
    // The kind is read now: the tapped card is on its way out while the spell works.
    const SpellType kind = spell->spellType;
    services->BlockPlay();
    co_await NextFrame();

    MainHero* hero = services->hero.get();
    if (hero) {
        Card* card = spell.get();
        const std::string_view key = SpellKey(kind);
        if (!key.empty() && !isTargeted(kind)) SaveStore::shared().writeBool(key, true);
        switch (kind) {
        case SpellType::scout:
            Scout(card);
            break;
        case SpellType::sacrifice:
            Sacrifice(card);
            break;
        case SpellType::rest:
            Rest(card);
            break;
        case SpellType::vanish:
            Vanish(card);
            break;
        case SpellType::torch:
            Torch(card);
            break;
        case SpellType::chaos:
            Chaos(card);
            break;
        case SpellType::mark:
            Mark(card);
            break;
        case SpellType::regeneration:
            Regeneration(card);
            break;
        case SpellType::purification:
            Purification(card);
            break;
        default:
            break; // a targeted spell is cast by dragging it onto its target
        }
    }

    if (kind == SpellType::torch) {
        const DungeonBehaviour* level = services ? services->dungeon.get() : nullptr;
        const Ref<Card> first =
            level && !level->allDeckCards.empty() ? level->allDeckCards.front() : Ref<Card>{};
        const float moveTime = first ? first->moveTime : kDefaultMoveTime;
        co_await Wait(4 * moveTime + kTorchGlow);
    }
    if (!services) co_return;

    CheckAllSpells();
    if (MainHero* after = services->hero.get()) after->RefreshStats();
    services->GivePlayBackIfHeroLives();
}

void Spells::AfterSpell(Card* spell) {
    if (MainHero* hero = services ? services->hero.get() : nullptr) hero->OnSpellPlayed(Ref<Card>(spell));
}

void Spells::CheckAllSpells() {
    const SaveStore& store = SaveStore::shared();
    for (int k = 0; k < kSpellTypeCount; ++k)
        if (!store.readBool(SpellKey(SpellType(k)), false)) return;
    services->ReportAchievement(&SteamAchivements::achiveUseAllSpells);
}

void Spells::Scout(Card* spell) {
    services->PlaySound(&LevelClips::scoutSnd);
    AfterSpell(spell);
    MainHero* hero = services->hero.get();
    DungeonBehaviour* level = services->dungeon.get();
    if (!hero || !level || !play) return;
    // Each card turns up as if found by chance: traps and alarms stay quiet, and each opening brings
    // its own enemy turn.
    for (const Ref<Card>& card : deckCards(*level, [](const Card& c) { return !c.isShow; })) {
        if (!card) continue;
        effectAt(*card, hero->twistVFX);
        play->startRoutine(play->OpenCardSequence(card, false));
    }
}

void Spells::Sacrifice(Card* spell) {
    AfterSpell(spell);
    MainHero* hero = services->hero.get();
    if (!hero) return;
    hero->AddHungry(hero->maxHungry);
    hero->TakeDamage(kSpellDamage, true, false, DamageType::spell);
}

void Spells::Rest(Card* spell) {
    MainHero* hero = services->hero.get();
    services->PlaySound(&LevelClips::vfxRegenSnd);
    if (hero) {
        flash(hero->regenerationVFX);
        hero->AddLife(hero->maxLife);
        hero->SpendHungry(hero->maxHungry);
    }
    AfterSpell(spell);
}

void Spells::Vanish(Card* spell) {
    services->PlaySound(&LevelClips::vanishSnd);
    AfterSpell(spell);
    MainHero* hero = services->hero.get();
    DungeonBehaviour* level = services->dungeon.get();
    if (!hero || !level || !play) return;
    // Bosses stand their ground; the enemies turn face-down and stay in the fight.
    for (const Ref<Card>& card :
         deckCards(*level, [](const Card& c) { return c.isShow && c.cardType == CardType::enemy; })) {
        if (!card) continue;
        effectAt(*card, hero->twistVFX);
        play->startRoutine(play->HideCardSequence(card));
    }
}

void Spells::Torch(Card* spell) {
    AfterSpell(spell);
    services->PlaySound(&LevelClips::torchSnd);
    MainHero* hero = services->hero.get();
    DungeonBehaviour* level = services->dungeon.get();
    torchTargets.clear();
    if (!hero || !level) return;
    torchTargets = deckCards(*level, [](const Card& c) { return !c.isShow; });
    // Three different cards, or as many as lie face-down.
    for (int pick = 0; pick < kTorchPicks && !torchTargets.empty(); ++pick) {
        const int last = int(torchTargets.size()) - 1;
        const auto index = std::size_t(Random::shared().rangeInclusive(0, last));
        if (Card* card = torchTargets[index].get()) {
            effectAt(*card, hero->torchVFX);
            card->Peek();
        }
        torchTargets.erase(torchTargets.begin() + std::ptrdiff_t(index));
    }
}

void Spells::Chaos(Card* spell) {
    MainHero* hero = services->hero.get();
    services->PlaySound(&LevelClips::chaosSnd);
    if (hero) flash(hero->chaosVFX);
    AfterSpell(spell);
    if (hero) hero->RedistributeStats();
}

void Spells::Mark(Card* spell) {
    services->PlaySound(&LevelClips::targetSnd);
    AfterSpell(spell);
    MainHero* hero = services->hero.get();
    DungeonBehaviour* level = services->dungeon.get();
    if (!hero || !level) return;
    // The marks stay until the floor's exit opens; face-down bosses are left unmarked.
    for (const Ref<Card>& card :
         deckCards(*level, [](const Card& c) { return !c.isShow && c.cardType == CardType::enemy; })) {
        if (!card) continue;
        effectAt(*card, hero->markVFX);
        if (card->mark) card->mark->setActive(true);
    }
}

void Spells::Regeneration(Card* spell) {
    MainHero* hero = services->hero.get();
    services->PlaySound(&LevelClips::vfxRegenSnd);
    if (hero) flash(hero->regenerationVFX);
    AfterSpell(spell);
    if (!hero) return;
    hero->isRegeneration = true;
    hero->regenerationCount = kRegenerationHeals;
}

void Spells::Purification(Card* spell) {
    MainHero* hero = services->hero.get();
    services->PlaySound(&LevelClips::purificationSnd);
    if (hero) flash(hero->purificationVFX);
    AfterSpell(spell);
    if (hero) hero->curFear = 0;
}

// ---- targeted spells ----

Routine Spells::Strike(Ref<Card> spell, Ref<Card> target, bool withHitEffect, bool berserkSound) {
    if (!services || !play || !spell || !target) co_return;
    services->BlockPlay();
    const AudioClip clip = berserkSound ? services->clips.berserkSnd : services->clips.energizeCharmSnd;
    co_await play->StrikeMotion(spell->object().ref(), target->object().ref(), withHitEffect, clip);
}

Routine Spells::Settle(SpellType kind) {
    co_await Wait(kAfterSpell);
    SaveStore::shared().writeBool(SpellKey(kind), true);
    if (play) play->SettleDraggedCard();
}

void Spells::ReturnToOwnPlace(const Card& spell) {
    const DungeonBehaviour* level = services ? services->dungeon.get() : nullptr;
    if (!level || !play) return;
    const auto at = std::find_if(level->allHandCards.begin(), level->allHandCards.end(),
                                 [&](const Ref<Card>& c) { return c.get() == &spell; });
    const auto slot = std::size_t(at - level->allHandCards.begin());
    if (at == level->allHandCards.end() || slot >= level->handCards.size() || !level->handCards[slot]) return;
    const Vec3 place = level->handCards[slot]->position();
    play->startCardPosition = {place.x, place.y};
    play->startCardRotation = level->handCards[slot]->rotation();
}

Routine Spells::CharmSequence() {
    if (!play || !services || !services->dungeon) co_return;
    const Ref<Card> spell = play->tempCard;
    const Ref<Card> enemy = Ref<Card>(play->CardUnderDragged());
    if (!spell || !enemy) co_return;
    DungeonBehaviour& level = *services->dungeon;

    // A charm that keeps a point stays in the hand beside the enemy it wins, so the hand needs room
    // for one more card; the last point's charm gives its own place to the enemy.
    const bool keepsPoint = spell->allPoints.size() > 1;
    if (keepsPoint && int(level.allHandCards.size()) >= play->maxHandCard) {
        services->ShowInformation(true, levelText("Localization.info_noPlace"));
        play->ReturnDraggedCard();
        co_return;
    }

    co_await Strike(spell, enemy, false, false);
    if (!enemy || !services || !services->dungeon) co_return;
    MainHero* hero = services->hero.get();
    if (!hero || hero->heroType != HeroType::necromancer) {
        enemy->value = halved(enemy->value);
        enemy->valueAttack = halved(enemy->valueAttack);
    }
    enemy->RefreshValueText();
    if (!keepsPoint) {
        play->curHandMax -= 1;
        play->SaveHandCards();
        eraseCard(level.allHandCards, spell.get());
    }
    eraseCard(level.allDeckCards, enemy.get());
    eraseCard(level.allEnemies, enemy.get());
    // Taken as any board card is: into the next free hand place, then the boss floor's check.
    play->CollectCard(enemy);
    AfterSpell(spell.get());

    co_await Settle(SpellType::charm);
}

Routine Spells::TargetedSpell(SpellType kind, bool withHitEffect, bool berserkSound, TargetedEffect effect) {
    if (!play || !services) co_return;
    const Ref<Card> spell = play->tempCard;
    const Ref<Card> target = Ref<Card>(play->CardUnderDragged());
    if (!spell || !target) co_return;

    co_await Strike(spell, target, withHitEffect, berserkSound);
    (this->*effect)(spell, target);
    co_await Settle(kind);
}

Routine Spells::BerserkSequence() {
    return TargetedSpell(SpellType::berserk, true, true, &Spells::Berserk);
}

Routine Spells::EnergizeSequence() {
    return TargetedSpell(SpellType::energize, false, false, &Spells::Energize);
}

Routine Spells::LeechSequence() {
    return TargetedSpell(SpellType::leech, true, true, &Spells::Leech);
}

Routine Spells::ExecutionSequence() {
    return TargetedSpell(SpellType::execution, true, true, &Spells::Execution);
}

void Spells::Berserk(const Ref<Card>& spell, const Ref<Card>& target) {
    if (MainHero* hero = services ? services->hero.get() : nullptr; hero && target)
        target->TakeHit(hero->maxLife - hero->curLife);
    AfterSpell(spell.get());
}

void Spells::Energize(const Ref<Card>& spell, const Ref<Card>& target) {
    AfterSpell(spell.get());
    if (target) {
        if (DungeonBehaviour* level = services->dungeon.get()) level->RemoveCard(target);
        target->Discard();
    }
    if (MainHero* hero = services->hero.get()) hero->AddHungry(kEnergizeHunger);
    // The hand closes up over the burnt card; a spell that keeps a point goes back to its new place.
    if (spell) ReturnToOwnPlace(*spell);
}

void Spells::Leech(const Ref<Card>& spell, const Ref<Card>& target) {
    if (MainHero* hero = services->hero.get()) hero->AddLife(1);
    if (target) target->TakeHit(1);
    AfterSpell(spell.get());
}

void Spells::Execution(const Ref<Card>& spell, const Ref<Card>& target) {
    if (target) target->TakeHit(target->value);
    if (MainHero* hero = services->hero.get()) hero->TakeDamage(kSpellDamage, true, false, DamageType::spell);
    AfterSpell(spell.get());
}

} // namespace mk
