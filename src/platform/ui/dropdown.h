#pragma once
// A choice among options: shows the chosen option in its caption and, when tapped, opens a list
// of all options over everything else; a tap on an option chooses it and closes the list, a tap
// anywhere outside the list closes it without a change.
//
// The open list is built by the dropdown the first time it opens, as a child object with its own
// Canvas (sortingOrder kListSortingOffset above the dropdown's canvas), so it is neither clipped by
// a list view the dropdown sits in nor covered by later siblings. Its options scroll in a ListView
// when they do not fit maxListHeight. The list is hidden, not destroyed, when it closes. Option
// cells are named "Option0", "Option1" ... after the option they show.
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace ui {

class Image;
class ListView;
class Text;

struct DropdownOption {
    std::string text;
    render::SpriteHandle image;
};

inline constexpr int kListSortingOffset = 30000;

class Dropdown : public engine::Cloneable<Dropdown, Selectable> {
  public:
    std::vector<DropdownOption> options;
    // Runs with the new value when the player (or SetValue) changes it.
    Event<int> onValueChanged;
    // Runs when the dropdown is tapped, before its list opens.
    Event<> onClick;
    engine::Ref<Text> captionText;
    engine::Ref<Image> captionImage;

    // Look of the open list, canvas units and straight colours.
    float itemHeight = 88;
    float maxListHeight = 528;
    int fontSize = 36;
    engine::Color listColor{1, 1, 1, 1};
    engine::Color itemColor{1, 1, 1, 1};
    engine::Color checkColor{0.98f, 0.55f, 0.68f, 1};
    engine::Color textColor{0.25f, 0.2f, 0.25f, 1};
    engine::Color blockerColor{0, 0, 0, 0};

    Dropdown() = default;
    // A copy builds its own list.
    Dropdown(const Dropdown& o);

    int value() const { return value_; }
    // Clamped to the options. Tells onValueChanged when the value changed.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    // Shows the chosen option in the caption (after options changed).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool expanded() const;
    // The open list's root (null before the first Show), and its option list.
    engine::GameObject* list() const { return list_.get(); }
    ListView* optionList() const { return options_.get(); }

    bool OnPointerClick(const engine::PointerEvent&) override;
    void Awake() override;
    void Start() override {
        Selectable::Start();
        RefreshShownValue();
    }
    void OnDisable() override;
    void OnDestroy() override;
    const char* TypeName() const override { return "Dropdown"; }

  private:
    void Set(int value, bool notify);
    void BuildList();
    void PlaceList();
    void FillOption(int index, engine::GameObject& cell);

    int value_ = 0;
    engine::Ref<engine::GameObject> list_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<ListView> options_;
};

}  // namespace ui
