// Hand-made items' source folder (handmade_rules.h), held to the pack they join: every picture named
// after a part of its item's category, as large as that slot's frame in the character's template
// skin, and not cut off at its border; every item a row of its category's table.
#include "check_pack.h"
#include "data/catalogue_loader.h"
#include "data/data_enums.h"
#include "handmade_rules.h"
#include "platform/skeleton/attachment.h"
#include "platform/skeleton/skin.h"
#include "rules_common.h"

namespace check {

namespace fs = std::filesystem;
using DM = data::DataEnums;

void CheckHandmade(Pack& pack, Report& report, const fs::path& dir) {
    if (!pack.codeSound) return;
    auto categoryOf = [&](int uid) {
        for (int c = 1; c < data::kCategoryCount; ++c)
            if (data::Category(c).worn && data::RangeCode(uid) == pack.code(c) && data::ItemNumber(uid) != 0)
                return c;
        return -1;
    };
    handmade::Catalogue rules;
    rules.partsOf = [&](int uid) -> std::optional<std::vector<std::string>> {
        const int c = categoryOf(uid);
        if (c < 0) return std::nullopt;
        if (data::Category(c).hair) return std::vector<std::string>{};
        return pack.parts(c);
    };
    rules.tableOf = [&](int uid) { return data::CatalogueFileName(categoryOf(uid)); };
    rules.hasRow = [&](int uid) {
        for (const data::ItemRow& r : pack.catalogue.equipTable[size_t(categoryOf(uid))].dataArray)
            if (r.Id() == uid) return true;
        return false;
    };
    rules.frameOf = [&](const std::string& slot) -> std::optional<handmade::Frame> {
        if (!pack.character) return std::nullopt;
        const auto templ = pack.character->FindSkin("template");
        const int index = pack.character->FindSlot(slot);
        if (!templ || index < 0) return std::nullopt;
        const auto* region =
            dynamic_cast<const skeleton::RegionAttachment*>(templ->GetAttachment(index, slot));
        if (!region) return std::nullopt;
        return handmade::Frame{int(region->width + 0.5f), int(region->height + 0.5f)};
    };
    std::vector<std::string> problems;
    handmade::ReadItems(dir, rules, problems);
    for (std::string& p : problems) report.ErrorText(std::move(p));
}

}  // namespace check
