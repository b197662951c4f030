// What a card does over time and under the pointer: turning over with its on-show effect, hits and
// kills, spending points, its removal from the table, hover feedback and a few small effects.
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/CardAnimator.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SteamAchivements.h"
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace mk {
namespace {

constexpr float kEffectLifetime = 2.0f;
constexpr float kPeekOpacity = 0.2f; // a peeked back, against its own opacity

// Gives an empty text for an empty key or one without a translation, so a raw key is not shown to
// the player.
std::string localized(const std::string& key) {
    if (key.empty()) return {};
    auto text = localization().lookup(key);
    return text ? replaceLineBreaks(*text) : std::string{};
}

// The shake of a card that is hit: a swing about the axis facing the viewer.
void shakeCard(SceneObject& object) {
    tweenShakeRotation(object, 0.2f, 30.0f, 30, 90, true);
}

bool isFoe(CardType type) {
    return type == CardType::enemy || type == CardType::boss;
}

} // namespace

LevelRules* Card::Rules() const {
    return services ? services->rules.get() : nullptr;
}

float Card::TimeMove() const {
    return services ? services->timeMove : 0.2f;
}

void Card::ReportAchievement(const std::string& identifier) {
    if (services) services->ReportAchievement(identifier);
}

// ---- turning over ----

void Card::Reveal(bool byPlayer) {
    startRoutine(RevealSequence(byPlayer));
}

void Card::Conceal() {
    startRoutine(ConcealSequence());
}

// Turns the card in two halves and swaps its look between them. With rotateTime 0.2 it takes about
// 0.4 s after the first frame: 0.2 s of shrinking and growing, then two turns of 0.1 s. The
// on-show effect waits for the end.
Routine Card::RevealSequence(bool byPlayer) {
    // Ends the hover first, so a board card's sway stops before the turn begins.
    SetHoverScale(1);
    co_await NextFrame();
    SceneObject& self = object();
    tweenScale(self, 0.9f, 0.1f);
    co_await Wait(0.1f);
    tweenScale(self, 1.0f, 0.1f);
    co_await Wait(0.1f);
    // Only y is driven; x and z are kept so that a tilted card stays tilted through the turn.
    const Vec3 turn = self.localRotation;
    tweenLocalRotate(self, {turn.x, -90, turn.z}, rotateTime / 2).setEase(Ease::Linear);
    co_await Wait(rotateTime / 2);
    if (cardType == CardType::empty) {
        if (services) services->PlaySound(&LevelClips::emptyCardSnd);
        const Vec3 at = self.position();
        SpawnEffect(showVFX, at.x, at.y);
    }
    // At -90 degrees the card is edge-on, so the back disappears unseen.
    if (backCard) backCard->setActive(false);
    tweenLocalRotate(self, {turn.x, 0, turn.z}, rotateTime / 2).setEase(Ease::Linear);
    // Set at the half turn, before the effect runs: the showFriend search looks for cards that are
    // not face-up and would otherwise find this very card.
    isShow = true;
    co_await Wait(rotateTime / 2);
    ApplyRevealEffect(byPlayer);
    // Comes after the effect, which may itself have killed this card or begun to open others.
    if (LevelRules* rules = Rules()) rules->RecountShownEnemies(this);
}

// Enemy abilities act however the card was turned; the traps hurt only when byPlayer is true, and
// otherwise just play their sound.
void Card::ApplyRevealEffect(bool byPlayer) {
    switch (cardType) {
    case CardType::enemy:
        if (enemyType == EnemyType::damageOnShow) {
            if (hero) hero->TakeDamage(valueAttack, false, false, DamageType::enemy);
        } else if (LevelRules* rules = Rules(); enemyType == EnemyType::showFriend && dungeon && rules) {
            // Opens the first face-down enemy in list order and stops. It is opened with byPlayer
            // false, as it was not the player who turned it.
            for (const Ref<Card>& other : dungeon->allEnemies) {
                if (other && !other->isShow) {
                    rules->OpenCard(other, false);
                    break;
                }
            }
        }
        break;
    case CardType::trapAlarm:
        if (services) services->PlaySound(&LevelClips::bombSnd);
        if (byPlayer) {
            if (dungeon) dungeon->RevealHiddenEnemies();
            TakeHit(value);
        }
        break;
    case CardType::trapDamage:
        if (isOpen && services) services->PlaySound(&LevelClips::trapSnd);
        if (byPlayer) {
            if (hero) hero->TakeDamage(value, false, false, DamageType::trap);
            // SpendPoint answers false for a trap without markers as well, so such a trap goes
            // straight on to the hit.
            if (!SpendPoint()) TakeHit(value); // the assassin's trap with a point left stays
        }
        break;
    default:
        break;
    }
}

Routine Card::ConcealSequence() {
    SceneObject& self = object();
    const Vec3 turn = self.localRotation;
    tweenLocalRotate(self, {turn.x, -90, turn.z}, rotateTime / 2).setEase(Ease::Linear);
    co_await Wait(rotateTime / 2);
    if (backCard) backCard->setActive(true);
    tweenLocalRotate(self, {turn.x, 0, turn.z}, rotateTime / 2).setEase(Ease::Linear);
    co_await Wait(rotateTime / 2);
    // Cleared at the end of the turn, unlike in RevealSequence: until then the card still counts
    // as face-up.
    isShow = false;
}

// ---- hits and kills ----

void Card::TakeHit(int hit) {
    if (isRemoving) return; // a card on its way out is neither hit nor killed again
    // These reactions come before weakness is applied, so even a hit that ends up as 0 sets them
    // off.
    if (enemyType == EnemyType::bossGhost && Rules()) {
        Rules()->GhostBossHit();
    } else if (enemyType == EnemyType::bossEvilEye && hero) {
        hero->curFear += 1;
        hero->SpendHungry(1);
    }

    // Weakness takes 1 off every hit; a hit never turns into healing.
    const int effective = std::max(0, hero && hero->isWeakness ? hit - 1 : hit);
    // A hit of 3 takes 5 down to 2, or to 3 while the hero is weakened. A hit of 1 from a weakened
    // hero takes nothing.
    value -= effective;

    if (cardType != CardType::trapDamage) {
        RefreshValueText();
        if (isFoe(cardType)) {
            shakeCard(object());
            // Adds the whole effective hit, not just the life that was left: a hit of 5 on an
            // enemy with 2 adds 5.
            raiseSavedInt(keys::TrovDamageDone, effective);
            if (inHand) raiseSavedInt(keys::TrovPlayedCard);
        }
    }
    if (value > 0) return;

    value = 0;
    if (cardType != CardType::trapDamage) RefreshValueText();
    if (dungeon) {
        // Taken off the lists now rather than after the fade, so the recount below and the check
        // for a lone boss no longer see this card.
        eraseCard(dungeon->allEnemies, this);
        eraseCard(dungeon->allDeckCards, this);
    }
    if (LevelRules* rules = Rules()) rules->RecountShownEnemies(this);

    if (isFoe(cardType)) {
        raiseSavedInt(keys::TrovKilledEnemy);
        raiseSavedInt(keys::AchiveKilledEnemy);
    }
    SteamAchivements* ids = services ? services->achivements.get() : nullptr;
    // Read after the raise above, so the first kill reads 1 and the 666th reads 666; reading
    // earlier would put both reports one kill late.
    const int killsEver = readSavedInt(keys::AchiveKilledEnemy);

    if (cardType == CardType::boss) {
        if (hero && hero->allRelics && hero->allRelics->childCount() <= 1 && ids)
            ReportAchievement(ids->achiveWithoutRelics);
        if (ids && killsEver == 1)
            ReportAchievement(ids->achiveFirstKill);
        else if (ids && killsEver == 666)
            ReportAchievement(ids->achive666Kill);
        if (LevelRules* rules = Rules()) rules->ShowResults(true);
        if (ids) {
            // Must keep the order of EnemyType from bossOgre on, as the kind is turned into an
            // index by subtraction: bossGhost is 8 - 7 = 1, the second entry. A boss of kind none
            // gives -7 and is stopped by the range check.
            const std::string* bossIds[] = {
                &ids->achiveBossOgre,   &ids->achiveBossGhost,       &ids->achiveBossEvilEye,
                &ids->achiveBossFlower, &ids->achiveBossCyclop,      &ids->achiveBossDeathKnight,
                &ids->achiveBossDeath,  &ids->achiveBossGhostKnight, &ids->achiveBossGenie,
                &ids->achiveBossSpider, &ids->achiveBossVampire,     &ids->achiveBossEarth};
            const int kind = int(enemyType) - int(EnemyType::bossOgre);
            if (kind >= 0 && kind < int(std::size(bossIds))) ReportAchievement(*bossIds[kind]);
            const std::pair<std::string_view, const std::string*> without[] = {
                {keys::AchiveWithoutBossDamage, &ids->achiveWithoutBossDamage},
                {keys::AchiveWithoutSkill, &ids->achiveWithoutSkill},
                {keys::AchiveWithoutSpells, &ids->achiveWithoutSpells},
                {keys::AchiveWithoutHeal, &ids->achiveWithoutHeal},
                {keys::AchiveWithoutArmor, &ids->achiveWithoutArmor}};
            // A key still at 0 means its deed was not recorded. PlayCardOnHero, for one, writes 1
            // for healing and for spells.
            for (const auto& [key, id] : without)
                if (readSavedInt(key) == 0) ReportAchievement(*id);
        }
    } else if (cardType == CardType::enemy) {
        if (ids && killsEver == 1)
            ReportAchievement(ids->achiveFirstKill);
        else if (ids && killsEver == 666)
            ReportAchievement(ids->achive666Kill);
        if (hero) {
            // The dying enemy's damage is dealt before the relics restore anything.
            if (enemyType == EnemyType::damageAfterDeath)
                hero->TakeDamage(1, false, false, DamageType::enemy);
            if (hero->HasRelic(RelicType::relic_afterKillHP)) hero->AddLife(1);
            if (hero->HasRelic(RelicType::relic_afterKillMana)) hero->AddMana(1);
            if (hero->HasRelic(RelicType::relic_afterKillHungry)) hero->AddHungry(1);
            if (hero->HasRelic(RelicType::relic_afterKillFear)) hero->LowerFear(1);
            if (hero->HasRelic(RelicType::relic_afterKillArmor)) hero->AddArmor(1);
        }
    }
    Discard();
}

bool Card::SpendPoint() {
    // With two markers the first call answers true and the second false; further calls keep
    // answering false.
    if (allPoints.empty()) return false;
    if (allPoints.front()) Engine::current().destroy(allPoints.front().get());
    // Erased at once, so the count is right for the next call whenever the engine removes the
    // object itself. An entry whose object is already gone still uses up a point.
    allPoints.erase(allPoints.begin());
    return !allPoints.empty();
}

// ---- removal ----

void Card::Discard() {
    if (isRemoving) return; // one removal per card: its fade, sound and crystals come once
    // Set before the routine starts, so a second hit or Discard in the same frame is already
    // turned away.
    isRemoving = true;
    startRoutine(DiscardSequence());
}

Routine Card::DiscardSequence() {
    SceneObject& self = object();
    if (dungeon) self.setSiblingIndex(int(dungeon->allDeckCards.size()));
    if (mark) mark->setActive(false);
    // Stops the fading card from catching the pointer. The root's own components are enough,
    // because no child graphic takes part in that.
    for (const auto& component : self.components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->raycastTarget = false;

    // Leaves time for the 0.2 s shake begun by TakeHit before the fade scales and moves the card.
    // A foe in the hand starts fading at once.
    if (isFoe(cardType) && !inHand) {
        co_await Wait(0.3f);
    } else if (cardType == CardType::trapAlarm) {
        shakeCard(self);
        const Vec3 at = self.position();
        SpawnEffect(showVFX, at.x, at.y);
        co_await Wait(0.2f);
    }

    const float fade = services ? services->timeDestroyCard : 1.0f;
    if (services) services->PlayDestroySound();
    tweenScale(self, self.localScale * 1.5f, fade);
    if (cardType != CardType::key) tweenMove(self, self.position() + Vec3{0, 0.5f, 0}, fade);
    for (const Ref<Text>& text : {valueTxt, valueAttackTxt, mainName})
        if (text) tweenAlpha(*text, 0, fade / 2).setEase(Ease::Linear);
    const std::pair<Ref<Image>, MaterialPtr> parts[] = {
        {mainImage, portraitMaterialCopy}, {mainBorder, borderMaterialCopy}, {mainBack, backMaterialCopy}};
    for (const auto& [image, copy] : parts) {
        if (!image) continue;
        // The template's materials are shared, so fading them would dissolve other cards as well;
        // the image is switched to this card's own copy first.
        image->material = copy;
        if (copy) tweenMaterialFloat(copy, "_FadeAmount", 1, fade, self.anchor()).setEase(Ease::Linear);
    }
    co_await Wait(fade);

    // Paid on this path however the card left, by a kill or by being used up from the hand.
    if (hero) {
        if (cardType == CardType::boss)
            hero->AddCrystal(10);
        else if (cardType == CardType::enemy)
            hero->AddCrystal(1);
    }
    // Last step, since this routine runs on the object being destroyed.
    Engine::current().destroy(&self);
}

// ---- hover ----

void Card::SetHoverScale(float scale) {
    // A scale of 1 stands for rest; a different value counts as raised.
    const bool raised = scale != 1;
    if (inHand) {
        object().setAsLastSibling();
        if (child) tweenLocalMoveY(*child, raised ? 15.0f : 0.0f, scaleTime).setEase(Ease::Linear);
    } else if (raised) {
        // Switching the animator on restarts its sway from upright, and switching it off sets the
        // face straight again.
        if (animator) animator->setEnabled(true);
        if (services) services->PlaySound(&LevelClips::dragCardSnd);
    } else if (animator) {
        animator->setEnabled(false);
    }
    if (child) tweenScale(*child, scale, scaleTime).setEase(Ease::Linear);
}

void Card::SpawnEffect(const Prefab& effect, float x, float y) {
    if (!effect) return;
    SceneObject* parent = dungeon && dungeon->canvas ? dungeon->canvas.get() : nullptr;
    Engine& engine = Engine::current();
    SceneObject* instance = engine.instantiate(effect, parent);
    if (!instance) return;
    instance->setPosition({x, y, 0});
    instance->localScale = {1, 1, 1};
    engine.destroy(instance, kEffectLifetime);
}

void Card::EnterCard() {
    LevelRules* rules = Rules();
    if (!rules || !rules->HoverCard(this)) return; // a drag keeps its card
    SetHoverScale(1.1f);
    // A face-down board card reacts to the pointer but keeps its description hidden. `services`
    // needs no check here, because Rules() reached the controller through it.
    if (inHand || isShow) services->ShowInformation(false, localized(description));
}

void Card::ExitCard() {
    LevelRules* rules = Rules();
    if (!rules || !rules->HoverCard(nullptr)) return; // a drag keeps its card
    SetHoverScale(1);
    services->ShowInformation(false, "");
}

// ---- small effects ----

void Card::Peek() {
    startRoutine(PeekSequence());
}

Routine Card::PeekSequence() {
    if (!backCard) co_return;
    // The back may be drawn in several parts: each fades to a fifth of its own opacity and back.
    std::vector<Graphic*> parts;
    backCard->getComponentsInChildren<Graphic>(parts, true);
    // Held as references because a part may be destroyed during the wait below.
    std::vector<std::pair<Ref<Graphic>, float>> faded;
    for (Graphic* part : parts) {
        // The opacity is noted before its tween starts, so the true value is restored: a part at
        // 0.5 goes to 0.1 and back to 0.5.
        faded.emplace_back(Ref<Graphic>(part), part->color.a);
        tweenAlpha(*part, part->color.a * kPeekOpacity, 2 * moveTime).setEase(Ease::Linear);
    }
    // With moveTime 0.2 the fade takes 0.4 s and the wait 2.4 s, which leaves the back faint for 2
    // s.
    co_await Wait(2 * moveTime + 2);
    for (const auto& [part, opacity] : faded)
        if (part) tweenAlpha(*part, opacity, 2 * moveTime).setEase(Ease::Linear);
}

void Card::OpenDoor() {
    startRoutine(OpenDoorSequence());
}

Routine Card::OpenDoorSequence() {
    // Half the fade time of DiscardSequence, so the door opens midway through the fade of a card
    // whose fade starts at the same moment.
    co_await Wait((services ? services->timeDestroyCard : 1.0f) / 2);
    if (doorClosed) doorClosed->setActive(false);
    isOpen = true;
    if (services) services->DoorOpened();
}

void Card::BobUp() {
    const float time = TimeMove();
    startRoutine(BobSequence(40, time));
}

void Card::BobDown() {
    const float time = TimeMove();
    // The way out takes twice the move time and the way back once: 0.4 s and 0.2 s at the fallback
    // of 0.2.
    startRoutine(BobSequence(-40, 2 * time));
}

Routine Card::BobSequence(float offset, float time) {
    if (child) tweenLocalMoveY(*child, offset, time);
    co_await Wait(time);
    if (child) tweenLocalMoveY(*child, 0, TimeMove());
}

void Card::RefreshPriceColour() {
    startRoutine(PriceColourSequence());
}

Routine Card::PriceColourSequence() {
    co_await Wait(0.1f);
    if (!goldText || !services) co_return;
    // Gold is read after the wait, so a payment saved in the meantime is counted. Exactly enough
    // is enough: 30 gold covers a price of 30.
    const bool cannotPay = readSavedInt(keys::Gold) < goldPurchase;
    goldText->color = cannotPay ? services->attentionColor : services->informColor;
}

} // namespace mk
