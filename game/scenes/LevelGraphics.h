#pragma once
// Drawing pieces of the level that plain images and texts do not give: bold numbers with a drop
// shadow, soft screen-edge glows, and short-lived effect bursts.
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <utility>
#include <vector>

namespace mk {

// A text drawn in the bold weight (when asked) over a dark copy of itself, so numbers read on any
// card colour. Best fit and wrapping measure the weight that is drawn. Without wrapping, a plain text
// that is too long for one line may be broken in two (at the space nearest its middle, or mid-way in scripts
// without spaces) when that lets it be drawn larger.
class StyledText : public Text {
  public:
    bool bold = true;
    Color shadowColor{0, 0, 0, 0.8f};
    Vec2 shadowOffset{2, 2}; // canvas pixels, right and down; {0, 0} draws no shadow
    bool twoLines = false;   // a long plain line may be broken in two

    void emit(std::vector<DrawCommand>& out) const override;

  private:
    float fittedSize(const std::vector<TextRun>& runs) const;
};

// `text` broken once near its middle: at the space that best balances the two lines, or, without
// spaces, at the character boundary nearest the middle. Unchanged when it holds a line break already.
std::string splitInTwoLines(const std::string& text);

// A glow along the inside of its rectangle that fades towards the middle (the blood overlays and the
// damage flash): nested outlines, each a part of the colour's alpha.
class VignetteImage : public Image {
  public:
    float depth = 200; // local units from the edge to where the glow has faded
    int bands = 8;
    float strength = 1; // the edge's opacity at the colour's full alpha

    void emit(std::vector<DrawCommand>& out) const override;
};

// Each time its object is shown, grows it from `fromScale` to `toScale` while every graphic of the
// object and its children fades out over `duration` (spawned effects, status flashes).
class EffectBurst : public Component {
  public:
    float duration = 0.6f;
    float fromScale = 0.6f;
    float toScale = 1.35f;

  protected:
    void awake() override;
    void onEnable() override;

  private:
    std::vector<std::pair<Ref<Graphic>, float>> alphas_; // each graphic's own alpha, restored per show
};

} // namespace mk
