// The hero's statuses: the negative one gained on a fear overflow, the marks and the status keys.
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/level/Card.h"
#include "game/level/DungeonBehaviour.h"
#include "game/level/LevelServices.h"
#include "game/level/MainHero.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include "game/support/SteamAchivements.h"
#include <array>

namespace mk {
namespace {

// Keeps the status flags, their marks on screen and their saved keys in step. AddRandomStatus
// picks one negative status the hero lacks, records it, reports the achievements it completes and
// ends in RefreshStatuses. RefreshStatuses derives everything from the current flags, so it has to
// run after a flag changes. Hunger and regeneration are shown and saved here too, but are not part
// of the random draw.
constexpr int kNegativeStatuses = 5;

void show(const Ref<SceneObject>& object, bool on) {
    if (object) object->setActive(on);
}

} // namespace

// The two arrays are read with the same drawn index, so their entries must stay in the same order,
// and their number must match kNegativeStatuses.
void MainHero::AddRandomStatus() {
    // Draw order: fear, blindness, weakness, curse, silence; the boolean keys record "ever had".
    const std::array<bool*, kNegativeStatuses> flags{&isFear, &isBlindness, &isWeakness, &isCurse,
                                                     &isSilence};
    const std::array<std::string_view, kNegativeStatuses> everKeys{
        keys::EverFear, keys::EverBlindness, keys::EverWeakness, keys::EverCurse, keys::EverSilence};
    int held = 0;
    for (bool* flag : flags)
        held += *flag ? 1 : 0;
    // With all five held, the redraw loop below would never find a free status and never end.
    if (held == kNegativeStatuses) return;

    int drawn = Random::shared().rangeInclusive(1, kNegativeStatuses) - 1;
    // Redraws until the status is a new one. With fear and curse held, indexes 0 and 3 are
    // rejected and only 1, 2 or 4 can come out.
    while (*flags[std::size_t(drawn)])
        drawn = Random::shared().rangeInclusive(1, kNegativeStatuses) - 1;

    auto& store = SaveStore::shared();
    *flags[std::size_t(drawn)] = true;
    // Counts the status just gained, so the check for four below includes it.
    ++held;
    show(statusVFX, true);
    // Written before the loop over everKeys reads the store, so the new status counts towards
    // having had them all.
    store.writeBool(everKeys[std::size_t(drawn)], true);
    raiseSavedInt(keys::AchiveRun5Negative);

    PlaySound(&LevelClips::hungrySnd);
    ReportAchievement(&SteamAchivements::achiveFirstNegative);
    if (held >= 4) ReportAchievement(&SteamAchivements::achiveWithFourNegativeNow);
    bool everyOne = true;
    for (std::string_view key : everKeys)
        everyOne = everyOne && store.readBool(key, false);
    if (everyOne) ReportAchievement(&SteamAchivements::achiveAllNegatives);
    // An exact comparison: the report is made when the saved count stands at five, not at a higher
    // number.
    if (readSavedInt(keys::AchiveRun5Negative) == kNegativeStatuses)
        ReportAchievement(&SteamAchivements::achive5NegativeByRun);

    RefreshStatuses();
}

void MainHero::RefreshStatuses() {
    show(statusFear, isFear);
    show(statusHungry, isHungry);
    show(statusBlindness, isBlindness);
    show(statusWeakness, isWeakness);
    show(statusCurse, isCurse);
    show(statusSilence, isSilence);
    show(statusRegen, isRegeneration);
    // Silence swaps the two: the cover appears and the mana cost disappears, and both return to
    // normal when it ends.
    show(skillOff, isSilence);
    if (manaForSpellTxt) manaForSpellTxt->object().setActive(!isSilence);

    // Blindness shows or clears on every card at once.
    if (DungeonBehaviour* level = services ? services->dungeon.get() : nullptr) {
        for (const auto& card : level->allDeckCards)
            if (card) card->RefreshValueText();
        for (const auto& card : level->allHandCards)
            if (card) card->RefreshValueText();
    }

    auto& store = SaveStore::shared();
    // The current flags are stored as integers 0 or 1, unlike the "ever had" keys, which are
    // booleans.
    store.writeInt(keys::IsFear, isFear ? 1 : 0);
    store.writeInt(keys::IsHungry, isHungry ? 1 : 0);
    store.writeInt(keys::IsBlindness, isBlindness ? 1 : 0);
    store.writeInt(keys::IsWeakness, isWeakness ? 1 : 0);
    store.writeInt(keys::IsCurse, isCurse ? 1 : 0);
    store.writeInt(keys::IsSilence, isSilence ? 1 : 0);
    store.writeInt(keys::IsRegeneration, isRegeneration ? 1 : 0);
    store.writeInt(keys::RegenerationCount, regenerationCount);
    // The current stats are saved along with the statuses, so a stat changed before this call is
    // stored even without RefreshStats. The maxima are not written here.
    store.writeInt(keys::CurFear, curFear);
    store.writeInt(keys::CurMana, curMana);
    store.writeInt(keys::CurLife, curLife);
    store.writeInt(keys::CurHungry, curHungry);
    store.writeInt(keys::CurArmor, curArmor);
}

} // namespace mk
