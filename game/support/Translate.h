#pragma once
// Puts the text of its element's key in the current language whenever the element is shown, and
// sets the process's current language from the settings or the device. Korean, Japanese and
// Chinese switch plain texts to the Asian font at half as large again.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include <string>

namespace mk {

class Translate : public Component {
  public:
    Ref<Text> plainText; // the object's plain text element, found when it wakes
    Ref<Text> richText;  // used when the object has no plain text element
    std::string textKey; // the element's authored text: its localization key
    bool isRichText = false;
    std::string asianFont = "asian";
    std::string startFont = "start";
    int baseFontSize = 0; // the plain element's authored size

    void TranslateText();

  protected:
    void awake() override;
    void onEnable() override;
    void start() override;
};

// The language texts are shown in: "Language" from the settings, or the device's while that is empty
// or names no language of the game (logged once per value).
std::string chosenLanguage();

// The font rule of plain texts: the Asian font at 1.5 times the size (halves to even) for the Asian
// languages, else the start font at the authored size; the best-fit maximum follows the size.
void applyLanguageFont(Text& text, const std::string& language, const std::string& asianFont,
                       const std::string& startFont, int baseFontSize);

} // namespace mk
