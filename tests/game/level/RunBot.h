#pragma once
// A seeded bot that plays a whole run through the pointer, as a player does: it heals and eats from the
// hand, strikes face-up enemies with its weapons (bare-handed only the weak ones), takes what lies
// face-up, opens cards, drops the key on the exit and walks through it, takes a reward or buys in the
// shop, and goes on until the result window shows. It checks the run as it goes: every floor is left
// through the exit and its offer, and at every floor change the save file, decoded from the disk,
// holds the run the next floor then shows.
#include "LevelFixture.h"
#include "engine/store/SaveData.h"
#include "game/level/RelicSlots.h"
#include "game/support/ProgramSettings.h"
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <tuple>

namespace mk::test {

struct BotRun {
    bool won = false, lost = false;
    int floorsLeft = 0; // floors left through their exit
    std::uint64_t frames = 0;
    std::vector<std::string> problems; // broken promises of the run, empty when all held
};

class RunBot {
  public:
    RunBot(LevelFixture& fixture, std::uint32_t seed) : f(fixture), rng(seed) {}

    BotRun play(std::uint64_t maxFrames) {
        BotRun run;
        const std::uint64_t start = f.engine.clock().frameCount();
        level = f.engine.find("Level");
        floor = f.saved(keys::Level);
        while (f.engine.clock().frameCount() - start < maxFrames) {
            // First the scene: after a load the fixture's level objects are the old scene's, gone.
            if (SceneObject* now = f.engine.find("Level"); now && now != level) {
                level = now;
                f.findLevelAgain();
                NextFloorBegins(run);
                continue;
            }
            if (f.controller->windowResult && f.controller->windowResult->activeSelf()) {
                run.won = !f.hero->isDeath;
                run.lost = f.hero->isDeath;
                break;
            }
            if (!f.services->isCanMove() || f.controller->isStartMove) {
                f.frames(1);
                continue;
            }
            if (!Act()) f.frames(1);
            f.frames(3); // a tap acts a frame after its release; a bite is answered 0.2 s later
        }
        run.frames = f.engine.clock().frameCount() - start;
        return run;
    }

  private:
    using State = std::tuple<int, int, int, int, int, int, std::size_t, std::size_t, std::size_t, std::size_t,
                             int, bool, int>;

    // What an action may change; an action that leaves it as it was is not tried again on this floor.
    State Snapshot() const {
        const MainHero& h = *f.hero;
        int shown = 0, enemyLife = 0;
        for (const Ref<Card>& c : f.dungeon->allDeckCards) {
            if (!c) continue;
            shown += c->isShow ? 1 : 0;
            if (c->cardType == CardType::enemy || c->cardType == CardType::boss) enemyLife += c->value;
        }
        return {h.curLife,
                h.curHungry,
                h.curMana,
                h.curArmor,
                h.curFear,
                f.saved(keys::Gold),
                f.dungeon->allHandCards.size(),
                f.dungeon->allDeckCards.size(),
                f.dungeon->allResultCards.size(),
                std::size_t(shown),
                enemyLife,
                f.controller->isExitUnlocked,
                f.saved(keys::Level)};
    }

    // ---- the save at a floor change ----

    void NextFloorBegins(BotRun& run) {
        const int now = f.saved(keys::Level);
        if (now != floor + 1)
            run.problems.push_back("floor " + std::to_string(floor) + " was followed by floor " +
                                   std::to_string(now));
        if (!exitTaken || !offerSeen)
            run.problems.push_back("floor " + std::to_string(floor) + " was left without " +
                                   (!exitTaken ? "walking through its exit" : "its offer"));
        floor = now;
        run.floorsLeft += 1;
        exitTaken = offerSeen = false;
        triedOnFloor.clear();

        SaveData save;
        std::string error;
        if (!decodeSaveAt(f.folder.path() / "Murkhold.txt", ProgramSettings::shared().scrambleKey, save,
                          error)) {
            run.problems.push_back("the save file at floor " + std::to_string(now) + " " + error);
            return;
        }
        CheckSave(save, run);
        // Once the floor is dealt, it shows what the save held.
        if (!f.stepUntilFree(900)) {
            run.problems.push_back("floor " + std::to_string(now) + " never gave play back");
            return;
        }
        CheckFloorMatchesSave(save, run);
    }

    void CheckSave(const SaveData& s, BotRun& run) const {
        auto problem = [&](const std::string& what) {
            run.problems.push_back("save at floor " + std::to_string(floor) + ": " + what);
        };
        if (savedIntIn(s, keys::Level) != floor) problem("\"Level\" is not the floor");
        if (savedIntIn(s, keys::FirstTime) != 1) problem("\"FirstTime\" is not 1");
        const std::pair<std::string_view, std::string_view> stats[] = {{keys::CurLife, keys::MaxLife},
                                                                       {keys::CurMana, keys::MaxMana},
                                                                       {keys::CurHungry, keys::MaxHungry},
                                                                       {keys::CurFear, keys::MaxFear}};
        for (const auto& [cur, max] : stats) {
            const auto c = savedIntIn(s, cur), m = savedIntIn(s, max);
            if (!c || !m || *c < 0 || *c > *m || *m <= 0)
                problem(std::string(cur) + " out of 0.." + std::string(max));
        }
        if (savedIntIn(s, keys::CurLife).value_or(0) <= 0) problem("the hero left the floor dead");
        if (savedIntIn(s, keys::Gold).value_or(-1) < 0) problem("negative gold");
        const int relics = savedIntIn(s, keys::RelicCount).value_or(0);
        if (relics < 1) problem("no relic slot");
        for (int slot = 0; slot < relics; ++slot)
            if (!parseRelicSlot(savedStringIn(s, keys::relicSlot(slot)).value_or("")))
                problem("relic slot " + std::to_string(slot) + " names no relic");
        const int hand = savedIntIn(s, keys::CountHandCards).value_or(-1);
        if (hand < 0 || hand > f.controller->maxHandCard) problem("stored hand of " + std::to_string(hand));
    }

    void CheckFloorMatchesSave(const SaveData& s, BotRun& run) const {
        auto problem = [&](const std::string& what) {
            run.problems.push_back("floor " + std::to_string(floor) + ": " + what);
        };
        const int hand = savedIntIn(s, keys::CountHandCards).value_or(-1);
        if (int(f.dungeon->allHandCards.size()) != hand) {
            problem("the hand holds " + std::to_string(f.dungeon->allHandCards.size()) + " cards, the save " +
                    std::to_string(hand));
            return;
        }
        for (int k = 0; k < hand; ++k) {
            const Card& card = *f.dungeon->allHandCards[std::size_t(k)];
            if (savedIntIn(s, keys::handCardType(k)) != int(card.cardType))
                problem("hand card " + std::to_string(k) + " changed kind");
            const int right = savedIntIn(s, keys::handCardValueRight(k)).value_or(-99);
            const bool indexed = card.cardType == CardType::weapon || card.cardType == CardType::armor ||
                                 card.cardType == CardType::spell;
            if ((indexed ? card.rndCount : card.value) != right)
                problem("hand card " + std::to_string(k) + " changed value");
        }
        if (savedIntIn(s, keys::CurLife) != f.hero->curLife ||
            savedIntIn(s, keys::MaxLife) != f.hero->maxLife)
            problem("the hero's life is not the saved one");
    }

    // ---- choosing a move ----

    bool Act() {
        if (f.dungeon->btnSkip && f.dungeon->btnSkip->activeSelf()) return ChooseOffer();
        if (UseHandCards()) return true;
        if (StrikeFaceUpEnemy(false)) return true;
        if (Card* exit = f.firstOnBoard(CardType::exit); exit && exit->isOpen) {
            f.tap(*exit);
            exitTaken = true;
            return true;
        }
        if (UnlockExit()) return true;
        if (TakeFaceUpCard()) return true;
        if (OpenACard()) return true;
        if (StrikeFaceUpEnemy(true)) return true;
        return MakeRoom();
    }

    // Runs an action once per card and kind of move; true when it changed something.
    template <class Input> bool Try(const Card* card, char move, Input input) {
        const auto key = std::make_pair(static_cast<const void*>(card), move);
        if (triedOnFloor.count(key)) return false;
        const State before = Snapshot();
        if (trace) Trace(card, move);
        input();
        if (!Settle()) return true; // the next floor's scene came: its level is new
        if (Snapshot() == before) triedOnFloor.insert(key);
        return true;
    }

    // One line per move, with the hero as it stands before it (MURKHOLD_BOT_TRACE=1).
    void Trace(const Card* card, char move) const {
        const MainHero& h = *f.hero;
        std::printf("  floor %d %c %s %d/%d | life %d/%d hunger %d/%d armor %d gold %d hand %zu\n",
                    f.saved(keys::Level), move, card ? std::string(toName(card->cardType)).c_str() : "-",
                    card ? card->value : 0, card ? card->valueAttack : 0, h.curLife, h.maxLife, h.curHungry,
                    h.maxHungry, h.curArmor, f.saved(keys::Gold), f.dungeon->allHandCards.size());
    }

    // Steps until the move has played out: play free again after an answer's time; false when the level
    // scene was loaded again meanwhile (the old level's objects are gone then).
    bool Settle() {
        for (int frame = 0; frame < 900; ++frame) {
            f.frames(1);
            if (f.engine.find("Level") != level) return false;
            if (frame >= 16 && f.services->isCanMove()) return true;
        }
        return true;
    }

    static bool goesToTheHero(CardType type) {
        return type == CardType::food || type == CardType::gold || type == CardType::life ||
               type == CardType::mana;
    }
    std::vector<Card*> Hand() const {
        std::vector<Card*> hand;
        for (const Ref<Card>& c : f.dungeon->allHandCards)
            if (c && !c->object().isBeingDestroyed()) hand.push_back(c.get());
        return hand;
    }
    std::vector<Card*> FaceUpFoes() const {
        std::vector<Card*> foes;
        for (const Ref<Card>& c : f.dungeon->allDeckCards)
            if (c && c->isShow && (c->cardType == CardType::enemy || c->cardType == CardType::boss) &&
                !c->object().isBeingDestroyed())
                foes.push_back(c.get());
        return foes;
    }

    bool UseHandCards() {
        const MainHero& h = *f.hero;
        for (Card* card : Hand()) {
            bool use = false;
            switch (card->cardType) {
            case CardType::life:
                use = h.curLife * 2 <= h.maxLife || h.curLife + card->value <= h.maxLife;
                break;
            case CardType::food:
                use = h.curHungry * 2 <= h.maxHungry || h.curHungry + card->value <= h.maxHungry;
                break;
            case CardType::mana:
                use = h.curMana + card->value <= h.maxMana;
                break;
            case CardType::gold:
            case CardType::maxLife:
                use = true;
                break;
            case CardType::armor:
                use = h.curArmor == 0;
                break;
            default:
                break;
            }
            if (use && Try(card, 'u', [&] { f.tap(*card); })) return true;
        }
        return false;
    }

    bool StrikeFaceUpEnemy(bool evenBareHanded) {
        std::vector<Card*> foes = FaceUpFoes();
        if (foes.empty()) return false;
        std::sort(foes.begin(), foes.end(), [](Card* a, Card* b) { return a->valueAttack > b->valueAttack; });
        for (Card* weapon : Hand()) {
            if (weapon->cardType != CardType::weapon) continue;
            Card* target = foes.front();
            if (Try(weapon, target->cardType == CardType::boss ? 'B' : 'w',
                    [&] { f.drag(*weapon, target->object()); }))
                return true;
        }
        // Bare-handed: the weakest foe, and only a weak one unless nothing else is left to do.
        Card* weakest =
            *std::min_element(foes.begin(), foes.end(), [](Card* a, Card* b) { return a->value < b->value; });
        if (!evenBareHanded && weakest->value > 2 && f.hero->heroType != HeroType::vampire) return false;
        return Try(weakest, char('b' + (bites++ % 2)),
                   [&] { f.tap(*weakest); }); // each bite may be tried again
    }

    bool UnlockExit() {
        Card* key = f.firstOnBoard(CardType::key);
        Card* exit = f.firstOnBoard(CardType::exit);
        if (!key || !exit || !key->isShow || !exit->isShow || exit->isOpen) return false;
        return Try(key, 'k', [&] { f.drag(*key, exit->object()); });
    }

    // How much a card is worth keeping in the hand; the bot casts no spells and uses no charmed enemy.
    int Worth(const Card& card) const {
        const MainHero& h = *f.hero;
        switch (card.cardType) {
        case CardType::weapon:
            return 4 + card.value * int(std::max<std::size_t>(card.allPoints.size(), 1));
        case CardType::life:
            return h.curLife * 2 <= h.maxLife ? 9 : 4;
        case CardType::food:
            return h.curHungry * 2 <= h.maxHungry ? 9 : 4;
        case CardType::gold:
        case CardType::maxLife:
            return 5;
        case CardType::armor:
            return h.curArmor == 0 ? 4 : 2;
        case CardType::mana:
            return 1;
        default:
            return 0;
        }
    }
    static bool Takeable(CardType type) {
        switch (type) {
        case CardType::food:
        case CardType::gold:
        case CardType::life:
        case CardType::mana:
        case CardType::maxLife:
        case CardType::weapon:
        case CardType::armor:
        case CardType::spell:
            return true;
        default:
            return false;
        }
    }
    // With a full hand, the least worth of its cards goes to the discard place when `room` is worth more.
    bool MakeRoomFor(const Card& room) {
        const std::vector<Card*> hand = Hand();
        if (int(hand.size()) < f.controller->maxHandCard || !f.discardPlace()) return false;
        Card* worst = *std::min_element(hand.begin(), hand.end(),
                                        [&](Card* a, Card* b) { return Worth(*a) < Worth(*b); });
        if (Worth(*worst) >= Worth(room)) return false;
        return Try(worst, 'd', [&] { f.drag(*worst, *f.discardPlace()); });
    }

    bool TakeFaceUpCard() {
        for (const Ref<Card>& c : f.dungeon->allDeckCards) {
            if (!c || !c->isShow || !Takeable(c->cardType)) continue;
            Card* card = c.get();
            if (int(Hand().size()) >= f.controller->maxHandCard) {
                if (MakeRoomFor(*card)) return true;
                continue;
            }
            if (Try(card, 't', [&] { f.tap(*card); })) return true;
        }
        return false;
    }

    bool OpenACard() {
        std::vector<Card*> hidden;
        for (const Ref<Card>& c : f.dungeon->allDeckCards)
            if (c && !c->isShow && !c->object().isBeingDestroyed()) hidden.push_back(c.get());
        if (hidden.empty()) return false;
        Card* card = hidden[std::uniform_int_distribution<std::size_t>(0, hidden.size() - 1)(rng)];
        return Try(card, 'o', [&] { f.tap(*card); });
    }

    // Nothing better to do: the least useful card goes to the discard place.
    bool MakeRoom() {
        const std::vector<Card*> hand = Hand();
        if (hand.empty() || !f.discardPlace()) return false;
        Card* worst = *std::min_element(hand.begin(), hand.end(),
                                        [&](Card* a, Card* b) { return Worth(*a) < Worth(*b); });
        return Try(worst, 'd', [&] { f.drag(*worst, *f.discardPlace()); });
    }

    bool ChooseOffer() {
        offerSeen = true;
        std::vector<Card*> offered = f.offered();
        const MainHero& h = *f.hero;
        auto rank = [&](const Card* c) {
            switch (c->cardType) {
            case CardType::life:
                return h.curLife * 2 <= h.maxLife ? 0 : 4;
            case CardType::item:
                return 1;
            case CardType::weapon:
                return 2;
            case CardType::food:
                return h.curHungry * 2 <= h.maxHungry ? 1 : 5;
            case CardType::armor:
                return 3;
            case CardType::mana:
                return 6;
            case CardType::gold:
                return 7;
            default:
                return 8;
            }
        };
        std::stable_sort(offered.begin(), offered.end(), [&](Card* a, Card* b) { return rank(a) < rank(b); });
        for (Card* card : offered) {
            if (card->isForGold && card->goldPurchase > f.saved(keys::Gold)) continue;
            const bool intoTheHand = card->isForGold || !goesToTheHero(card->cardType);
            if (card->cardType != CardType::item && intoTheHand && MakeRoomFor(*card)) return true;
            if (Try(card, 'r', [&] { f.tap(*card); })) return true;
        }
        if (Try(nullptr, 's', [&] { f.tapSkip(); })) return true;
        f.frames(1);
        return false;
    }

    LevelFixture& f;
    std::mt19937 rng;
    SceneObject* level = nullptr;
    int floor = 0;
    bool exitTaken = false, offerSeen = false;
    int bites = 0;
    const bool trace = std::getenv("MURKHOLD_BOT_TRACE") != nullptr;
    std::set<std::pair<const void*, char>> triedOnFloor;
};

} // namespace mk::test
