#pragma once
// The hover look of a menu button: while the pointer is over it, its image shows the highlighted
// picture and its label the highlight colour; otherwise, and whenever it is shown or hidden, the plain
// ones. A pointer trigger on the button calls OnEnter and OnExit.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <string>

namespace mk {

class SelectObjects : public Component {
  public:
    Ref<Image> buttonSprite;
    Ref<Text> buttonText;
    Color buttonColorSelect;
    Color buttonColorUnselect;
    std::string buttonSpriteSelect; // picture paths
    std::string buttonSpriteUnselect;

    void OnEnter();
    void OnExit();

  protected:
    void onEnable() override { OnExit(); }
    void onDisable() override { OnExit(); }
};

} // namespace mk
