/*
 * Translates one text element of an object, using the string it held at waking as the lookup key.
 * awake must run first, since it picks the element and saves its key. TranslateText works from
 * that saved key and not from the displayed text, so it can run again after a language change.
 */
#include "game/support/Translate.h"
#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "engine/store/SaveStore.h"
#include "engine/text/LocalizationTable.h"
#include "game/support/SaveKeys.h"
#include <cmath>

namespace mk {

std::string chosenLanguage() {
    std::string language = SaveStore::shared().readString(keys::Language, "");
    if (!language.empty() && !isLanguageName(language)) {
        // Every text is translated through here, many times a scene: one line per value is enough.
        static std::string reported;
        if (reported != language) {
            reported = language;
            logWarning("Save store: \"" + std::string(keys::Language) + "\" holds \"" + language +
                       "\", which is not a language of the game; the device's language is used");
        }
        // An unknown name now takes the same path as an empty one: device language first, then
        // English. The stored value itself is left alone.
        language.clear();
    }
    if (language.empty() && Engine::hasCurrent())
        language = languageForDevice(Engine::current().platform().deviceLanguage());
    if (language.empty()) language = "English";
    return language;
}

void applyLanguageFont(Text& text, const std::string& language, const std::string& asianFont,
                       const std::string& startFont, int baseFontSize) {
    const bool asian = isAsianLanguage(language);
    // Computed from the saved base size, not the text's current size, so repeated calls do not
    // scale an already scaled size.
    const int size = asian ? asianFontSize(baseFontSize) : baseFontSize;
    text.font = asian ? asianFont : startFont;
    text.fontSize = float(size);
    text.bestFitMaxSize = float(size);
}

void Translate::awake() {
    std::vector<Text*> texts;
    for (const auto& c : object().components())
        if (auto* t = dynamic_cast<Text*>(c.get())) texts.push_back(t);
    // The first plain text wins even when a rich one comes before it; a rich text is taken only if
    // there is no plain one.
    for (Text* t : texts)
        if (!t->rich) {
            plainText = t;
            baseFontSize = int(std::lround(t->fontSize));
            textKey = t->text;
            return;
        }
    if (!texts.empty()) {
        richText = texts.front();
        isRichText = true;
        textKey = texts.front()->text;
        return;
    }
    logWarning("translate: " + object().name + " has no text element to translate");
}

void Translate::onEnable() {
    TranslateText();
}

void Translate::start() {
    TranslateText();
}

void Translate::TranslateText() {
    LocalizationTable& table = localization();
    table.setCurrentLanguage(chosenLanguage());
    if (isRichText) {
        Text* rich = richText.get();
        if (!rich) return;
        rich->text = textKey;
        if (auto found = table.lookup(textKey))
            rich->text = *found;
        else
            logWarning("translate: no " + table.currentLanguage() + " text for the key " + textKey);
        return;
    }
    Text* plain = plainText.get();
    if (!plain) return;
    // The key stays on screen when the table has no entry. Unlike the rich branch, this one logs
    // nothing, but it does set the font and replace line breaks.
    plain->text = textKey;
    applyLanguageFont(*plain, table.currentLanguage(), asianFont, startFont, baseFontSize);
    if (auto found = table.lookup(textKey)) plain->text = replaceLineBreaks(*found);
}

} // namespace mk
