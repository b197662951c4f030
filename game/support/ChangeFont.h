#pragma once
// The Asian-font switch of Translate for plain texts that carry no Translate (numbers, names
// written by code): applied each time the element is shown, by the current language.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include <string>

namespace mk {

class ChangeFont : public Component {
  public:
    Ref<Text> targetText; // the object's plain text element, found when it wakes
    std::string asianFont = "asian";
    std::string startFont = "start";
    int baseFontSize = 0; // the element's authored size

  protected:
    void awake() override;
    void onEnable() override;
};

} // namespace mk
