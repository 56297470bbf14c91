/*
 * Turns outfit choices into text for the preference store and back: builders make the keys and
 * values, strict parsers read them again, and the writers put a whole outfit or draft into one
 * batch. Keys join the slot and the category code, with a prefix in front where one is given, so a
 * draft uses the outfit's key names behind kDraftPrefix. Text a parser cannot take yields nullopt,
 * a default Hair or a skipped sticker. Builders and parsers share one spelling, so a change to
 * either side must be matched in the other.
 */
#include "data/outfit_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "data/data_manager.h"
#include "platform/store/prefs.h"

namespace data::record {

namespace {

// The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room;
// to_chars adds no terminator, hence the end pointer.
void AppendInt(std::string& out, int32_t v) {
    char buf[16];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// "a<sep>b" in decimal.
std::string JoinInts(int32_t a, char sep, int32_t b) {
    std::string out;
    AppendInt(out, a);
    out += sep;
    AppendInt(out, b);
    return out;
}

// Calls fn(part) for each piece of `text` between separators, empty pieces included.
template <class Fn>
void Split(std::string_view text, char sep, Fn&& fn) {
    // "a||b" gives "a", "" and "b"; an empty text still gives one empty piece.
    for (;;) {
        const std::size_t at = text.find(sep);
        fn(text.substr(0, at));
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

std::string CategoryKey(int32_t slot, int32_t code) { return JoinInts(slot, '_', code); }

// Slot 0 and code 10000 give "layer_0_10000", beside the item's own "0_10000".
std::string LayerKey(int32_t slot, int32_t code) { return "layer_" + CategoryKey(slot, code); }

std::string HairValue(int32_t UID, int32_t colour) { return JoinInts(UID, '|', colour); }

std::string FormatCoordinate(float v) {
    char buf[32];
    // The plain overload is the shortest round trip, and never uses the locale.
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Appends to what `value` already holds: a second sticker turns "22001,1,2" into
// "22001,1,2|22002,3,4.5".
void AppendSticker(std::string& value, std::string_view name, float x, float y, float scale, bool flip) {
    if (!value.empty()) value += '|';
    value += name;
    value += ',';
    value += FormatCoordinate(x);
    value += ',';
    value += FormatCoordinate(y);
    if (scale == 1 && !flip) return;  // the form every earlier record has
    value += ',';
    value += FormatCoordinate(std::clamp(scale, kMinStickerScale, kMaxStickerScale));
    value += flip ? ",1" : ",0";
}

// Formatting the parsed scale again must give the same text, so "1.5" passes while "1.50" is
// refused. UID and position stay 0 here; ParseStickers takes just the scale and flip.
std::optional<Sticker> ParseStickerLook(std::string_view scale, std::string_view flip) {
    const auto s = ParseCoordinate(scale);
    if (!s || FormatCoordinate(*s) != scale || *s < kMinStickerScale || *s > kMaxStickerScale)
        return std::nullopt;
    if (flip != "0" && flip != "1") return std::nullopt;
    return Sticker{.UID = 0, .x = 0, .y = 0, .scale = *s, .flip = flip == "1"};
}

// The number must fill the whole text: "12x" stops before the end, and an overflow sets ec.
// from_chars also refuses a leading space or plus sign.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != end) return std::nullopt;
    return v;
}

std::optional<float> ParseCoordinate(std::string_view text) {
    float v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v, std::chars_format::general);
    // from_chars accepts "inf" and "nan" as numbers, so the finite test is what keeps them out.
    if (text.empty() || r.ec != std::errc{} || r.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

Hair ParseHair(std::string_view text, int32_t colourCount) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) {
        // The writer's only one-part form; a lone UID lost its colour and is not trusted.
        return text == "-1" ? Hair{.kind = Hair::NoItem} : Hair{};
    }
    std::string_view colourText = text.substr(bar + 1);
    // Anything after a second bar is ignored: "9001|3|7" reads as item 9001 in colour 3.
    colourText = colourText.substr(0, colourText.find('|'));
    const auto UID = ParseInt(text.substr(0, bar));
    const auto colour = ParseInt(colourText);
    if (!UID || !colour || *colour < 1 || *colour > colourCount) return {};
    return {.kind = Hair::Item, .UID = *UID, .colour = *colour};
}

// Entries are judged one by one: a bad one is left out and the rest keep their order.
std::vector<Sticker> ParseStickers(std::string_view text) {
    std::vector<Sticker> out;
    if (text.find(',') == std::string_view::npos) return out;
    Split(text, '|', [&](std::string_view entry) {
        std::string_view fields[5];
        int n = 0;
        Split(entry, ',', [&](std::string_view f) {
            if (n < 5) fields[n] = f;
            // Counting goes on past the array, so an entry of six fields is refused rather than
            // cut to five.
            ++n;
        });
        if (n != 3 && n != 5) return;
        const auto UID = ParseInt(fields[0]);
        const auto x = ParseCoordinate(fields[1]);
        const auto y = ParseCoordinate(fields[2]);
        if (!UID || !x || !y || *UID <= 0) return;
        // Only the writer's spelling of the number: no sign, no leading zeros.
        if (fields[0].front() == '0') return;
        Sticker s{.UID = *UID, .x = *x, .y = *y};
        if (n == 5) {
            const auto look = ParseStickerLook(fields[3], fields[4]);
            if (!look) return;
            s.scale = look->scale;
            s.flip = look->flip;
        }
        out.push_back(s);
    });
    return out;
}

std::optional<int32_t> ParseLayer(std::string_view text) {
    if (text == "0") return 0;
    if (text == "1") return 1;
    return std::nullopt;
}

// A switch whose key is missing or holds something other than "0" or "1" keeps the value already
// in layerState.
void ReadLayerSwitches(const store::PrefStore& prefs, data::DataManager& dm, int32_t slot,
                       std::string_view prefix) {
    if (slot < 0 || slot >= int32_t(dm.layerState.size())) return;
    std::vector<int32_t>& row = dm.layerState[size_t(slot)];
    for (int32_t c : data::kLayerSwitchCategories) {
        if (c >= int32_t(dm.equipCode.size()) || c >= int32_t(row.size())) continue;
        const std::string key = std::string(prefix) + LayerKey(slot, dm.equipCode[size_t(c)]);
        if (!prefs.HasKey(key)) continue;
        if (const auto on = ParseLayer(prefs.GetString(key))) row[size_t(c)] = *on;
    }
}

// A category with an empty value is skipped, so its stored keys stay as they were. `layers` is
// read at the same index, so it needs an entry for each switch category that has a value.
bool WriteOutfit(store::PrefStore& prefs, int32_t slot, const std::vector<int32_t>& equipCode,
                 const OutfitValues& outfit, std::string_view prefix) {
    const std::size_t n = std::min(equipCode.size(), outfit.values.size());
    const std::string pre(prefix);
    return prefs.Batch([&](store::PrefStore& p) {
        for (std::size_t c = 1; c < n; ++c) {
            if (outfit.values[c].empty()) continue;
            p.SetString(pre + CategoryKey(slot, equipCode[c]), outfit.values[c]);
            if (data::Category(int(c)).layerSwitch)
                p.SetString(pre + LayerKey(slot, equipCode[c]), std::to_string(outfit.layers[c]));
        }
    });
}

// The mark's key ends at the slot number, while the draft's item keys go on with "_" and the code,
// so the two cannot collide.
std::string DraftKey(int32_t slot) {
    std::string key(kDraftPrefix);
    AppendInt(key, slot);
    return key;
}

bool HasDraft(const store::PrefStore& prefs, int32_t slot) { return prefs.GetInt(DraftKey(slot), 0) == 1; }

// The values go in before the mark that HasDraft looks for.
bool WriteDraft(store::PrefStore& prefs, int32_t slot, const std::vector<int32_t>& equipCode,
                const OutfitValues& outfit) {
    return prefs.Batch([&](store::PrefStore& p) {
        WriteOutfit(p, slot, equipCode, outfit, kDraftPrefix);
        p.SetInt(DraftKey(slot), 1);
    });
}

// Walks every category code rather than an outfit's values, so it also clears keys the latest
// draft left empty. It needs the same codes the draft was written with.
bool DropDraft(store::PrefStore& prefs, int32_t slot, const std::vector<int32_t>& equipCode) {
    const std::string pre(kDraftPrefix);
    return prefs.Batch([&](store::PrefStore& p) {
        p.DeleteKey(DraftKey(slot));
        for (std::size_t c = 1; c < equipCode.size(); ++c) {
            p.DeleteKey(pre + CategoryKey(slot, equipCode[c]));
            if (data::Category(int(c)).layerSwitch) p.DeleteKey(pre + LayerKey(slot, equipCode[c]));
        }
    });
}

}  // namespace data::record
