#pragma once
// The catalogue tables as the content authors keep them: one table per category (Body ... Pose) and
// the table of the categories themselves (Code). They are read once at start-up from the content
// pack's Catalogue/ folder (catalogue_loader.h) and never written by the game.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/category_facts.h"

namespace data {

// The tables by category number: the names the category table gives.
inline constexpr std::array<std::string_view, kCategoryCount> kCategoryNames = [] {
    std::array<std::string_view, kCategoryCount> names{};
    for (std::size_t c = 0; c < names.size(); ++c) names[c] = kCategories[c].name;
    return names;
}();

// A row of any category table. Every category has an id and an adtype; Body rows also carry the skin
// colour and Pose rows the held animation frame. A column that the category does not have stays empty.
class ItemRow {
  public:
    ItemRow() = default;
    ItemRow(int32_t id, int32_t adtype) : id_(id), adtype_(adtype) {}

    // The item's UID.
    int32_t Id() const { return id_; }
    void SetId(int32_t v) { id_ = v; }
    // The lock as shipped: 0 free, 1 interstitial, 2 rewarded; any other value counts as free.
    int32_t Adtype() const { return adtype_; }
    void SetAdtype(int32_t v) { adtype_ = v; }
    // Body: the skin colour as an HTML colour text ("#F5D3C0").
    const std::string& Color() const { return color_; }
    void SetColor(std::string v) { color_ = std::move(v); }
    // Pose: the skeleton animation whose frame is held.
    const std::string& Aniname() const { return aniname_; }
    void SetAniname(std::string v) { aniname_ = std::move(v); }
    // Pose: the frame number at 30 frames per second, as a decimal text; read where it is applied.
    const std::string& Aniframe() const { return aniframe_; }
    void SetAniframe(std::string v) { aniframe_ = std::move(v); }
    // The design this row is a colourway of: the UID of the design's first row, or 0 when the row is
    // a design of its own (the optional "design" column left out or empty).
    int32_t Design() const { return design_; }
    void SetDesign(int32_t v) { design_ = v; }
    // Outer: drawn without sleeves of its own (a vest), so the shirt under it keeps its sleeves.
    bool Sleeveless() const { return sleeveless_; }
    void SetSleeveless(bool v) { sleeveless_ = v; }
    // The category none of whose items can be worn with this one (an eye patch and glasses), or 0.
    int32_t Excludes() const { return excludes_; }
    void SetExcludes(int32_t v) { excludes_ = v; }

  private:
    int32_t id_ = 0;
    int32_t adtype_ = 0;
    std::string color_;
    std::string aniname_;
    std::string aniframe_;
    int32_t design_ = 0;
    bool sleeveless_ = false;
    int32_t excludes_ = 0;
};

using BodyData = ItemRow;
using BrowData = ItemRow;
using EyeData = ItemRow;
using MouthData = ItemRow;
using FaceaccData = ItemRow;
using Faceacc2Data = ItemRow;
using BanghairData = ItemRow;
using BackhairData = ItemRow;
using SidehairData = ItemRow;
using ShirtData = ItemRow;
using OuterData = ItemRow;
using SkirtData = ItemRow;
using PantsData = ItemRow;
using SocksData = ItemRow;
using ShoesData = ItemRow;
using Neckacc1Data = ItemRow;
using Neckacc2Data = ItemRow;
using EarringsData = ItemRow;
using BagData = ItemRow;
using HairaccData = ItemRow;
using GlassesData = ItemRow;
using PetData = ItemRow;
using BackgroundData = ItemRow;
using PoseData = ItemRow;

// A row of the Code table: one category.
class CodeData {
  public:
    // The category code, a multiple of 1000.
    int32_t Id() const { return id_; }
    void SetId(int32_t v) { id_ = v; }
    // The authors' name of the category; nothing in the game reads it.
    const std::string& Name() const { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    // Skeleton slots the category's items are drawn into, in order.
    const std::vector<std::string>& Slot() const { return slot_; }
    void SetSlot(std::vector<std::string> v) { slot_ = std::move(v); }
    // How many entries of Slot() are used.
    int32_t Numberofslots() const { return numberofslots_; }
    void SetNumberofslots(int32_t v) { numberofslots_ = v; }

  private:
    int32_t id_ = 0;
    std::string name_;
    std::vector<std::string> slot_;
    int32_t numberofslots_ = 0;
};

template <class Row>
struct Table {
    std::string SheetName;       // where the table came from; nothing in the game reads it
    std::string WorksheetName;   // likewise
    std::vector<Row> dataArray;  // rows in file order; empty, never absent, for a table without rows
};

using ItemTable = Table<ItemRow>;
using Code = Table<CodeData>;
using Body = ItemTable;
using Brow = ItemTable;
using Eye = ItemTable;
using Mouth = ItemTable;
using Faceacc = ItemTable;
using Faceacc2 = ItemTable;
using Banghair = ItemTable;
using Backhair = ItemTable;
using Sidehair = ItemTable;
using Shirt = ItemTable;
using Outer = ItemTable;
using Skirt = ItemTable;
using Pants = ItemTable;
using Socks = ItemTable;
using Shoes = ItemTable;
using Neckacc1 = ItemTable;
using Neckacc2 = ItemTable;
using Earrings = ItemTable;
using Bag = ItemTable;
using Hairacc = ItemTable;
using Glasses = ItemTable;
using Pet = ItemTable;
using Background = ItemTable;
using Pose = ItemTable;

// Everything the content pack's Catalogue/ folder holds.
struct Catalogue {
    Code codeTable;
    // Entry k is the table of category k; entry 0 (the reserved category) is an empty table.
    std::vector<ItemTable> equipTable;
};

}  // namespace data
