// A carried relic: its set-up from the relic tables, its played-card countdown, its flash and its hover text.
#include "game/level/Relic.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LevelServices.h"
#include "game/support/SaveKeys.h"
#include "game/support/SavedInt.h"
#include <string>

namespace mk {
namespace {

template <class T> T entry(const std::vector<T>& table, int i, const char* tableName) {
    if (i >= 0 && std::size_t(i) < table.size()) return table[std::size_t(i)];
    logWarning(std::string("relic table ") + tableName + " has no entry " + std::to_string(i));
    return T{};
}

std::string localized(const std::string& key) {
    if (key.empty()) return {};
    auto text = localization().lookup(key);
    return text ? replaceLineBreaks(*text) : std::string{};
}

} // namespace

void Relic::SetupRelic(int type) {
    curName = entry(relicName, type, "relicName");
    curDesc = entry(relicDescription, type, "relicDescription");
    if (curImage) curImage->picture = entry(relicImage, type, "relicImage");
    relicType = RelicType(type);
    startPlayedCard = entry(relicCountPlayedCard, type, "relicCountPlayedCard");
    if (startPlayedCard <= 0) {
        if (curPlayedCardTxt) curPlayedCardTxt->text.clear();
        return;
    }
    auto& store = SaveStore::shared();
    const std::string key = keys::relicCountPlayCard(type);
    const int kept = readSavedInt(key);
    if (kept != 0) {
        curPlayedCard = kept;
    } else {
        curPlayedCard = startPlayedCard;
        store.writeInt(key, curPlayedCard);
    }
    if (curPlayedCardTxt) curPlayedCardTxt->text = std::to_string(curPlayedCard);
}

void Relic::CountPlayedCard() {
    // A period of 0 or less shows no counter, so nothing counts either.
    if (startPlayedCard <= 0) return;
    auto& store = SaveStore::shared();
    curPlayedCard -= 1;
    if (readSavedInt(keys::CountPlayCard) % startPlayedCard == 0) curPlayedCard = startPlayedCard;
    if (curPlayedCardTxt) curPlayedCardTxt->text = std::to_string(curPlayedCard);
    store.writeInt(keys::relicCountPlayCard(int(relicType)), curPlayedCard);
}

void Relic::Flash() {
    if (flashRoutine) stopRoutine(flashRoutine);
    // The stopped highlight's tweens are finished first, so a new one starts from the rest scale.
    killTweensOf(object(), true);
    flashRoutine = startRoutine(FlashSequence());
}

Routine Relic::FlashSequence() {
    tweenPunchScale(object(), Vec3{1.1f, 1.1f, 1.1f}, 0.3f, 10, 1);
    co_await Wait(0.3f);
    tweenScale(object(), 1.0f, 0.3f);
}

void Relic::EnterMouse() {
    // The name ends as a sentence of its language does: ". " in most, "。" in Chinese and Japanese.
    const std::string separator = localization().lookup("Localization.nameSeparator").value_or(". ");
    if (services) services->ShowInformation(false, localized(curName) + separator + localized(curDesc));
}

void Relic::ExitMouse() {
    if (services) services->ShowInformation(false, "");
}

} // namespace mk
