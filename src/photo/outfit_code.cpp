/*
 * Writes an outfit as lines of text and reads such text back strictly. The first line holds a mark
 * and the version, then comes one line for each category from 1 up, then one for each layer
 * switch. Decoding walks the same order with a Reader: Next cuts a line, Field checks its label,
 * and Value picks the check for that kind of category. The first failure stops the decoding.
 * Encoder and decoder must therefore change together, in order as well as in spelling.
 */
#include "photo/outfit_code.h"

#include <cmath>

#include "data/category_facts.h"

namespace photo {

namespace {

using data::record::OutfitValues;

// A number as the writer spells it: -1, or a positive decimal without sign or leading zero.
std::optional<int32_t> WriterInt(std::string_view t) {
    const auto v = data::record::ParseInt(t);
    // Writing the number out again and comparing catches other spellings: "007" would come back as
    // "7". "0" and "-2" come back unchanged, so the next line refuses them by range.
    if (!v || std::to_string(*v) != t) return std::nullopt;
    if (*v != -1 && *v < 1) return std::nullopt;
    return v;
}

// Walks the text once. A check that fails records why and returns false, so calls can be chained
// and the caller only has to return result.
struct Reader {
    std::string_view rest = {};
    int line = 0;
    CodeResult result;

    bool Fail(CodeError e, const std::string& why) {
        // Only the first failure is kept, since it names the line where the text went wrong.
        if (result.error == CodeError::None) {
            result.error = e;
            result.detail = "line " + std::to_string(line) + ": " + why;
        }
        return false;
    }
    bool Next(std::string_view& out) {
        ++line;
        // Every line needs its line feed, the last one too. `out` is a view into the caller's
        // text, not a copy.
        const std::size_t lf = rest.find('\n');
        if (lf == std::string_view::npos) return Fail(CodeError::Malformed, "the code ends early");
        out = rest.substr(0, lf);
        rest.remove_prefix(lf + 1);
        return true;
    }
    // "<prefix><c> <value>"
    bool Field(std::string_view prefix, int32_t c, std::string_view& value) {
        std::string_view l;
        if (!Next(l)) return false;
        // The space at the end is part of the label: for category 1 the head "1 " does not match a
        // line starting "12 ".
        const std::string head = std::string(prefix) + std::to_string(c) + " ";
        if (l.substr(0, head.size()) != head)
            return Fail(CodeError::Malformed, "expected \"" + head + "...\"");
        value = l.substr(head.size());
        return true;
    }

    bool Hair(std::string_view v) {
        if (v == "-1") return true;
        const std::size_t bar = v.find('|');
        if (bar == std::string_view::npos)
            return Fail(CodeError::Malformed, "a hair value is -1 or UID|colour");
        // WriterInt lets -1 through, hence the extra test on the UID. A colour of -1 is reported
        // as out of range, while 0 already fails in WriterInt as malformed.
        const auto uid = WriterInt(v.substr(0, bar));
        const auto colour = WriterInt(v.substr(bar + 1));
        if (!uid || !colour || *uid < 1)
            return Fail(CodeError::Malformed, "a hair value is -1 or UID|colour");
        if (*colour < 1 || *colour > kMaxHairColour)
            return Fail(CodeError::OutOfRange, "hair colour out of range");
        return true;
    }

    bool Stickers(std::string_view v) {
        if (v == "-1") return true;
        std::size_t count = 0;
        for (;;) {
            const std::size_t bar = v.find('|');
            // With no bar left, substr takes the rest as the last entry. A bar at the very end
            // leaves an empty entry, which fails for want of commas.
            const std::string_view entry = v.substr(0, bar);
            if (++count > kMaxStickers) return Fail(CodeError::OutOfRange, "too many stickers");
            // A comma that was not found is passed on as npos; searching from npos + 1 would wrap
            // to 0 and find the first comma again.
            const std::size_t c1 = entry.find(','),
                              c2 = c1 == std::string_view::npos ? c1 : entry.find(',', c1 + 1);
            if (c2 == std::string_view::npos) return Fail(CodeError::Malformed, "a sticker is UID,x,y");
            // A resized or mirrored sticker carries its scale and flip after the position.
            const std::size_t c3 = entry.find(',', c2 + 1);
            const std::size_t c4 = c3 == std::string_view::npos ? c3 : entry.find(',', c3 + 1);
            // Either three fields or five: a fourth without a fifth is refused, and so is a sixth.
            if (c3 != std::string_view::npos &&
                (c4 == std::string_view::npos || entry.find(',', c4 + 1) != std::string_view::npos ||
                 !data::record::ParseStickerLook(entry.substr(c3 + 1, c4 - c3 - 1), entry.substr(c4 + 1))))
                return Fail(CodeError::Malformed, "a sticker is UID,x,y or UID,x,y,scale,flip");
            const auto uid = WriterInt(entry.substr(0, c1));
            const std::string_view xs = entry.substr(c1 + 1, c2 - c1 - 1),
                                   ys = entry.substr(c2 + 1, c3 - c2 - 1);
            // Coordinates follow the same rule as whole numbers: formatting the parsed value must
            // give back the exact text.
            const auto x = data::record::ParseCoordinate(xs), y = data::record::ParseCoordinate(ys);
            if (!uid || *uid < 1 || !x || !y || data::record::FormatCoordinate(*x) != xs ||
                data::record::FormatCoordinate(*y) != ys)
                return Fail(CodeError::Malformed, "a sticker is UID,x,y");
            if (std::fabs(*x) > kMaxStickerCoordinate || std::fabs(*y) > kMaxStickerCoordinate)
                return Fail(CodeError::OutOfRange, "a sticker lies off the stage");
            if (bar == std::string_view::npos) return true;
            v.remove_prefix(bar + 1);
        }
    }

    // Checks the spelling only; whether a UID exists in the catalogue is not looked at here.
    bool Value(int32_t c, std::string_view v) {
        if (data::Category(c).hair) return Hair(v);
        if (data::Category(c).sticker) return Stickers(v);
        if (!WriterInt(v)) return Fail(CodeError::Malformed, "an item is -1 or its UID");
        return true;
    }
};

}  // namespace

// Index 0 is not written. An empty value goes out as -1 and so comes back as "-1", not as empty; a
// layer value other than 1 goes out as 0.
std::string EncodeOutfitCode(const OutfitValues& outfit) {
    std::string out = std::string(kCodeMark) + " " + std::to_string(kCodeVersion) + "\n";
    for (int32_t c = 1; c < int32_t(outfit.values.size()); ++c) {
        const std::string& v = outfit.values[size_t(c)];
        out += std::to_string(c) + " " + (v.empty() ? "-1" : v) + "\n";
    }
    for (int32_t c : data::kLayerSwitchCategories)
        out += "layer " + std::to_string(c) + " " + (outfit.layers[size_t(c)] == 1 ? "1" : "0") + "\n";
    return out;
}

namespace {
CodeResult Decode(std::string_view text) {
    Reader r;
    r.rest = text;
    if (text.size() > kMaxCodeBytes) {
        r.Fail(CodeError::OutOfRange, "the code is too long");
        return r.result;
    }
    std::string_view head;
    const std::string mark = std::string(kCodeMark) + " ";
    if (!r.Next(head) || head.substr(0, mark.size()) != mark) {
        // Assigned directly because Fail would keep the "ends early" error that Next may have
        // recorded; a text without the mark is simply not a code.
        r.result = {CodeError::NotACode, "no outfit code", {}};
        return r.result;
    }
    // The whole line must match, so a known version with anything after it also counts as another
    // version.
    if (head != mark + std::to_string(kCodeVersion)) {
        r.Fail(CodeError::OtherVersion, "code version " + std::string(head.substr(mark.size())));
        return r.result;
    }
    // Filled in place while reading, so a failure halfway leaves the earlier categories set;
    // DecodeOutfitCode clears them.
    OutfitValues& out = r.result.outfit;
    for (int32_t c = 1; c < int32_t(out.values.size()); ++c) {
        std::string_view v;
        if (!r.Field("", c, v) || !r.Value(c, v)) return r.result;
        out.values[size_t(c)] = std::string(v);
    }
    for (int32_t c : data::kLayerSwitchCategories) {
        std::string_view v;
        if (!r.Field("layer ", c, v)) return r.result;
        if (v != "0" && v != "1") {
            r.Fail(CodeError::OutOfRange, "a layer switch is 0 or 1");
            return r.result;
        }
        out.layers[size_t(c)] = v == "1";
    }
    // The last line's feed has been consumed by now, so even one extra blank line is refused.
    if (!r.rest.empty()) r.Fail(CodeError::Malformed, "text after the code");
    return r.result;
}
}  // namespace

CodeResult DecodeOutfitCode(std::string_view text) {
    CodeResult r = Decode(text);
    if (r.error != CodeError::None) r.outfit = {};  // nothing of a refused code is used
    return r;
}

}  // namespace photo
