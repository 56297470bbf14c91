#pragma once
// The swatches of the design worn in the category shown: one per colourway, in the side panel where
// the hair colours stand for hair. A swatch shows the colourway's icon, the ring when it is the one
// worn and the lock when it is still locked; a tap hands the colourway to GameManager::ChooseColourway.
//
// The layout builds the swatches (children of this object, each with a ui::Button and the child
// images kIconName, kOnName and kLockName) and lays them out with the hair colours' places.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/texture.h"

namespace ui {
class Image;
class RectTransform;
}  // namespace ui

namespace data {
class DataManager;
}

namespace dressup {

class ColourwayPanel : public engine::Component {
  public:
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kOnName = "On";
    static constexpr const char* kLockName = "Lock";

    struct Swatch {
        engine::GameObject* object = nullptr;
        ui::Image* icon = nullptr;
        ui::Image* ring = nullptr;
        ui::Image* lock = nullptr;
    };
    std::vector<Swatch> swatches;       // layout; swatch k shows colourway k of the design
    ui::RectTransform* back = nullptr;  // layout: the panel's picture, cut to the swatches shown

    // Shows the colourways (list positions of category c of dm's catalogue, in swatch order) with
    // `chosen` ringed; the swatches beyond them are hidden.
    void Show(const data::DataManager& dm, int32_t c, const std::vector<int32_t>& colourways, int32_t chosen);
    // The list position swatch k stands for, or -1.
    int32_t ColourwayAt(int k) const;
    // The icon swatch of list position `index` shows (for the item-get popup of an unlock).
    render::SpriteHandle IconOf(int32_t index) const;
    // A tap on swatch k.
    void OnSwatch(int k);
    // How far the picture reaches from the panel's left edge: past the rightmost swatch shown by
    // the margin it keeps at the top, so a design of few colourways takes a narrow strip.
    float ShownWidth() const;

    const char* TypeName() const override { return "ColourwayPanel"; }

  private:
    void FitBack();
    std::vector<int32_t> shown_;
};

}  // namespace dressup
