// Colour variants: an item drawn again with its fabric turned to another hue. The drawing is the
// base item's own, recoloured pixel by pixel after it is painted, so a variant keeps every seam and
// trim of its base and can never drift out of its slot's frame. The outline and near-white trims
// keep their colour: only pixels with some colour and some light turn.
#include "character_variants.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace contentgen::character {

namespace {

// Clamped ramp: 0 up to e0, 1 from e1 on, with a level slope at both ends so a recolour fades in
// without a visible step. Halfway gives one half: Smoothstep(0.38, 0.5, 0.44) has t = 0.5 and
// returns 0.5. e0 and e1 must differ, or the division breaks.
double Smoothstep(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Takes straight (not premultiplied) channels in 0 to 1 and gives h in degrees from 0 up to 360,
// with s and v in 0 to 1.
void RgbToHsv(double r, double g, double b, double& h, double& s, double& v) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    v = mx;
    // Black has no largest channel to divide by, so it counts as unsaturated.
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue and would divide by zero below. The 0 is only a filler, harmless to
    // RecolourSurface because s is 0 too and the weight there comes out as 0.
    if (d <= 0) {
        h = 0;
    } else if (mx == r) {
        // Adding 6 before the fmod keeps hues on the blue side of red positive: r = 1, g = 0, b =
        // 0.5 gives -0.5 + 6 = 5.5, which is 330 degrees.
        h = std::fmod((g - b) / d + 6, 6);
    } else if (mx == g) {
        h = (b - r) / d + 2;
    } else {
        h = (r - g) / d + 4;
    }
    h *= 60;
}

void HsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
    // Accepts hues outside 0 to 360, which shifted hues often are. The inner fmod keeps the sign,
    // so 360 is added and the result folded again: -133 becomes 227, then 3.78 sixths of the
    // circle.
    h = std::fmod(std::fmod(h, 360) + 360, 360) / 60;
    const int i = int(h) % 6;
    const double f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // One row for each 60 degree sector, in r, g, b order. Hue 227 falls in sector 3, {p, q, v},
    // where blue is the strongest channel.
    const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    r = table[i][0];
    g = table[i][1];
    b = table[i][2];
}

}  // namespace

// Recolours in place. Pixels are read as 32-bit words with alpha in the top byte, so the image
// must be in Cairo's ARGB32 layout. A pixel takes one of two paths, dyeing for near-white cloth or
// a weighted hue turn for coloured cloth, and keeps its alpha on both.
void RecolourSurface(cairo_surface_t* image, const Recolour& rc) {
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    if (!data) return;
    for (int y = 0; y < h; ++y) {
        // Stride counts bytes and may exceed w * 4, so rows are found on the byte pointer before
        // the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x) {
            const uint32_t px = row[x];
            const double a = double(px >> 24) / 255.0;
            // A fully transparent pixel holds no colour, and dividing by its alpha would be a
            // division by zero.
            if (a <= 0) continue;
            // Cairo keeps premultiplied ARGB; work on the straight colour.
            double r = double((px >> 16) & 0xFF) / 255.0 / a, g = double((px >> 8) & 0xFF) / 255.0 / a,
                   b = double(px & 0xFF) / 255.0 / a;
            double hh, s, v;
            // The caps keep s and v within 0 to 1 even if a channel comes out larger than its
            // alpha.
            RgbToHsv(std::min(r, 1.0), std::min(g, 1.0), std::min(b, 1.0), hh, s, v);
            // Near-white is tested before the hue range because its hue means little. Only tintHue
            // and tint matter on this path. With tint 0.32, v = 0.81 gets saturation 0.16 and v of
            // 0.9 or more gets the full 0.32, while v itself is kept so folds still show.
            if (rc.tint > 0 && s < 0.12 && v > 0.72) {
                // White cloth dyed: the lighter, the more (its shade keeps a little less).
                HsvToRgb(rc.tintHue, rc.tint * Smoothstep(0.72, 0.9, v), v, r, g, b);
                // Multiplies alpha back in, as Cairo expects. The clamp comes first so that no
                // channel can end up above alpha.
                auto q = [a](double c) { return uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * a * 255.0)); };
                row[x] = (px & 0xFF000000u) | (q(r) << 16) | (q(g) << 8) | q(b);
                // A dyed pixel is finished; going on would turn its hue a second time.
                continue;
            }
            // The warm outline (value about 0.35) and white trims stay as drawn.
            const bool inRange = rc.hueFrom <= rc.hueTo ? (hh >= rc.hueFrom && hh <= rc.hueTo)
                                                        : (hh >= rc.hueFrom || hh <= rc.hueTo);
            // When hueFrom is greater than hueTo the range runs through 0: from 330 to 30 takes in
            // both 345 and 10.
            if (!inRange) continue;
            // Both light and colour are needed, since either factor at 0 cancels the turn. The
            // ramps let blended edge pixels change by degrees: v = 0.44 and s = 0.11 give 0.5 *
            // 0.5 = 0.25, a quarter of the full change.
            const double weight = Smoothstep(0.38, 0.5, v) * Smoothstep(0.06, 0.16, s);
            // Leaving early keeps these pixels bit for bit, with no rounding from a trip through
            // HSV.
            if (weight <= 0) continue;
            // May leave 0 to 360; HsvToRgb wraps it, so 350 + 40 ends at 30.
            const double nh = hh + rc.hueShift * weight;
            // The weight blends the factor between 1 and rc.saturation: 0.55 at weight 0.5
            // multiplies s by 0.775. Value below works the same way, and the clamp stops a factor
            // above 1 from overshooting.
            const double ns = std::clamp(s * (1 + (rc.saturation - 1) * weight), 0.0, 1.0);
            const double nv = std::clamp(v * (1 + (rc.value - 1) * weight), 0.0, 1.0);
            HsvToRgb(nh, ns, nv, r, g, b);
            auto q = [a](double c) { return uint32_t(std::lround(std::clamp(c, 0.0, 1.0) * a * 255.0)); };
            row[x] = (px & 0xFF000000u) | (q(r) << 16) | (q(g) << 8) | q(b);
        }
    }
    // Cairo must be told that the pixels changed behind its back, or it may go on using an older
    // copy.
    cairo_surface_mark_dirty(image);
}

// Wraps a drawing function in one that paints the base and then recolours the result. The closure
// owns its copy of base, so it can outlive the item it was taken from.
PartArt Recoloured(PartArt base, Recolour rc) {
    return [base = std::move(base), rc](cairo_t* cr, const DrawCtx& ctx) {
        // The group sends the base's drawing to a temporary surface, so the recolour touches this
        // part alone and not what is already on cr.
        cairo_push_group(cr);
        base(cr, ctx);
        cairo_pattern_t* group = cairo_pop_group(cr);
        cairo_surface_t* surface = nullptr;
        // The surface is borrowed from the pattern and must not be destroyed here. If there is
        // none, the part is painted in its base colours.
        if (cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS && surface) {
            // The group's surface need not be an image, so it is mapped to get at its pixels; null
            // means the whole extent. It has to be unmapped before the paint below for the changes
            // to count.
            cairo_surface_t* image = cairo_surface_map_to_image(surface, nullptr);
            RecolourSurface(image, rc);
            cairo_surface_unmap_image(surface, image);
        }
        cairo_set_source(cr, group);
        cairo_paint(cr);
        // Drops the reference that cairo_pop_group handed over; cr keeps its own for as long as
        // the group is its source.
        cairo_pattern_destroy(group);
    };
}

// Makes one item for each plan, in plan order. Bases are looked up only in the given list, so a
// plan cannot build on another variant from the same call.
std::vector<ItemArt> ColourVariants(const std::vector<ItemArt>& bases,
                                    const std::vector<VariantPlan>& plans) {
    std::vector<ItemArt> out;
    for (const VariantPlan& plan : plans) {
        const auto it =
            std::find_if(bases.begin(), bases.end(), [&](const ItemArt& a) { return a.uid == plan.base; });
        // One unknown base uid stops the whole run, so a mistyped plan cannot quietly go missing.
        if (it == bases.end())
            throw std::runtime_error("colour variant " + std::to_string(plan.uid) + ": no base item " +
                                     std::to_string(plan.base));
        // A full copy, so whatever is not overwritten below carries over from the base, and the
        // base itself stays unchanged.
        ItemArt v = *it;
        v.uid = plan.uid;
        v.name = it->name + " (" + plan.colour + ")";
        v.extras.clear();
        // Each part keeps its key and gets its own wrapper; the recolouring itself runs only when
        // the part is drawn.
        for (auto& [part, draw] : v.parts) draw = Recoloured(draw, plan.recolour);
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace contentgen::character

namespace contentgen::character {

namespace {

// The clothes' further colourways: one recolour to each colour's name, so a name is the same colour on
// every design. A design of white cloth takes it with the white dyed a pastel of dyeHue.
struct Colourway {
    std::string_view name;
    Recolour recolour;
    // Hue in degrees, used only when the cloth is white.
    double dyeHue;
};
constexpr Colourway kColourways[] = {
    {"sky", {-133, 1, 1}, 205},       {"lilac", {-70, 1, 1}, 270},       {"teal", {-95, 0.9, 0.92}, 185},
    {"berry", {-40, 1.1, 0.88}, 330}, {"lemon", {-150, 1.05, 1.05}, 55}, {"cocoa", {25, 0.55, 0.8}, 0},
    {"navy", {-120, 0.9, 0.7}, 225},  {"mint", {160, 0.95, 1}, 160},     {"peach", {40, 1, 1.02}, 25},
};
// Highest saturation a dyed white can reach, low enough to stay pastel.
constexpr double kDye = 0.32;

// White adds the dye on top of the colourway's usual recolour, so coloured parts of a white design
// still turn.
enum class Cloth { Coloured, White };

// Builds a plan from a colourway's name, which is also the label in the item's name. "lilac" with
// Cloth::White gives the lilac recolour plus tintHue 270 and tint 0.32.
VariantPlan InColour(int base, int uid, std::string_view name, Cloth cloth = Cloth::Coloured) {
    for (const Colourway& w : kColourways) {
        if (w.name != name) continue;
        Recolour rc = w.recolour;
        if (cloth == Cloth::White) rc.tintHue = w.dyeHue, rc.tint = kDye;
        return {base, uid, std::string(name), rc};
    }
    // A misspelt name fails as soon as the plan list is built.
    throw std::logic_error("no colourway named \"" + std::string(name) + "\"");
}

}  // namespace

// Rows give the base uid, the new uid, the colour label and the recolour. Rows written out in full
// carry their own recolour, so a label such as "mint" can differ there from the colourway of that
// name. Each base must be an item from the providers in AllItemArt, and a new row needs a uid that
// no other item uses.
std::vector<VariantPlan> DemoVariantPlans() {
    return {
        // Shirts
        {10001, 10009, "mint", {175, 0.9}},
        {10002, 10010, "pink stripes", {134, 1.0}},
        {10005, 10011, "lemon", {-110, 1.1}},
        {10006, 10012, "sky", {-52, 1.0}},
        // Outers
        {11001, 11009, "pink denim", {118, 0.8}},
        {11002, 11010, "lilac", {-78, 1.0}},
        {11003, 11011, "sky", {152, 0.9}},
        {11006, 11012, "pink", {-176, 1.1}},
        // Skirts
        {12001, 12007, "sky", {-133, 1.0}},
        {12001, 12008, "mint", {175, 0.9}},
        {12004, 12009, "green plaid", {140, 0.8, 0.9}},
        {12006, 12010, "pink", {-70, 0.9}},
        {12005, 12011, "lilac", {110, 1.0}},
        {12003, 12012, "pink", {75, 1.0}},
        // Pants
        {13002, 13008, "sky", {-133, 1.0}},
        {13005, 13009, "teal", {-85, 1.0}},
        {13004, 13010, "slate", {190, 0.55}},
        {13001, 13011, "white", {0, 0.3, 1.12}},
        {13007, 13012, "olive", {42, 1.1, 0.9}},
        // Socks and shoes
        {14002, 14007, "mint", {150, 1.0}},
        {14006, 14008, "lilac", {100, 1.0}},
        {15001, 15008, "navy", {-130, 0.9, 0.85}},
        {15006, 15009, "pink", {-70, 0.9}},
        {15005, 15010, "sky", {-150, 1.0}},
        // The clothes' further colourways, each in its design's table row (Catalogue "design")
        InColour(10001, 10015, "sky"),
        InColour(10002, 10016, "lilac", Cloth::White),
        InColour(10003, 10017, "teal", Cloth::White),
        InColour(10003, 10018, "berry", Cloth::White),
        InColour(10004, 10019, "lemon"),
        InColour(10004, 10020, "cocoa"),
        InColour(10005, 10021, "navy"),
        InColour(10005, 10022, "sky"),
        InColour(10006, 10023, "mint"),
        InColour(10007, 10024, "peach", Cloth::White),
        InColour(10007, 10025, "teal", Cloth::White),
        InColour(10008, 10026, "berry"),
        InColour(10008, 10027, "lemon"),
        InColour(10013, 10028, "cocoa"),
        InColour(10013, 10029, "navy"),
        InColour(10014, 10030, "sky"),
        InColour(10014, 10031, "mint"),
        InColour(10014, 10032, "lilac"),
        InColour(10014, 10033, "peach"),
        InColour(11001, 11015, "sky"),
        InColour(11002, 11016, "lilac"),
        InColour(11003, 11017, "teal"),
        InColour(11004, 11018, "lemon"),
        InColour(11004, 11019, "cocoa"),
        InColour(11005, 11020, "navy", Cloth::White),
        InColour(11005, 11021, "sky", Cloth::White),
        InColour(11005, 11022, "mint", Cloth::White),
        InColour(11006, 11023, "mint"),
        InColour(11007, 11024, "peach"),
        InColour(11007, 11025, "teal"),
        InColour(11008, 11026, "berry"),
        InColour(11008, 11027, "lemon"),
        InColour(11013, 11028, "cocoa"),
        InColour(11013, 11029, "navy"),
        InColour(11014, 11030, "sky"),
        InColour(11014, 11031, "mint"),
        InColour(11014, 11032, "lilac"),
        InColour(11014, 11033, "peach"),
        InColour(12002, 12017, "lilac"),
        InColour(12002, 12018, "peach"),
        InColour(12003, 12019, "teal"),
        InColour(12004, 12020, "lemon"),
        InColour(12005, 12021, "navy"),
        InColour(12005, 12022, "sky"),
        InColour(12006, 12023, "mint"),
        InColour(12013, 12024, "peach", Cloth::White),
        InColour(12013, 12025, "teal", Cloth::White),
        InColour(12014, 12026, "berry"),
        InColour(12014, 12027, "lemon"),
        InColour(12015, 12028, "cocoa"),
        InColour(12015, 12029, "navy"),
        InColour(12016, 12030, "sky"),
        InColour(12016, 12031, "mint"),
        InColour(12016, 12032, "lilac"),
        InColour(12016, 12033, "peach"),
        InColour(13001, 13016, "sky"),
        InColour(13002, 13017, "lilac"),
        InColour(13003, 13018, "teal"),
        InColour(13003, 13019, "berry"),
        InColour(13004, 13020, "lemon"),
        InColour(13005, 13021, "navy"),
        InColour(13005, 13022, "sky"),
        InColour(13006, 13023, "mint"),
        InColour(13006, 13024, "lilac"),
        InColour(13007, 13025, "peach"),
        InColour(13013, 13026, "berry", Cloth::White),
        InColour(13013, 13027, "lemon", Cloth::White),
        InColour(13014, 13028, "cocoa"),
        InColour(13014, 13029, "navy"),
        InColour(13015, 13030, "sky"),
        InColour(13015, 13031, "mint"),
        InColour(13015, 13032, "lilac"),
        InColour(13015, 13033, "peach"),
        InColour(14001, 14011, "sky", Cloth::White),
        InColour(14001, 14012, "mint", Cloth::White),
        InColour(14002, 14013, "lilac", Cloth::White),
        InColour(14003, 14014, "teal"),
        InColour(14003, 14015, "berry"),
        InColour(14004, 14016, "lemon"),
        InColour(14004, 14017, "cocoa"),
        InColour(14005, 14018, "navy"),
        InColour(14005, 14019, "sky"),
        InColour(14005, 14020, "mint"),
        InColour(14006, 14021, "mint"),
        InColour(14009, 14022, "peach"),
        InColour(14009, 14023, "teal"),
        InColour(14010, 14024, "berry"),
        InColour(14010, 14025, "lemon"),
        InColour(15001, 15012, "sky"),
        InColour(15002, 15013, "lilac", Cloth::White),
        InColour(15002, 15014, "peach", Cloth::White),
        InColour(15003, 15015, "teal"),
        InColour(15003, 15016, "berry"),
        InColour(15004, 15017, "lemon"),
        InColour(15004, 15018, "cocoa"),
        InColour(15005, 15019, "navy"),
        InColour(15005, 15020, "sky"),
        InColour(15006, 15021, "mint"),
        InColour(15007, 15022, "peach"),
        InColour(15007, 15023, "teal"),
        InColour(15011, 15024, "berry"),
        InColour(15011, 15025, "lemon"),
        // Neckwear, earrings, bags, glasses
        {16001, 16007, "sky", {-150, 1.0}},
        {16004, 16008, "rose", {-60, 1.0}},
        {17001, 17007, "sky", {-150, 1.0}},
        {17003, 17008, "mint", {120, 1.0}},
        {18003, 18007, "blueberry", {-130, 0.9}},
        {18005, 18008, "mint", {160, 1.0}},
        {19004, 19007, "mint", {120, 1.0}},
        {19006, 19008, "orange", {-28, 1.1}},
        // Face stickers
        {5002, 5007, "sky hearts", {-150, 1.0}},
        {5003, 5008, "pink stars", {-60, 1.0}},
        {6001, 6007, "pink", {-30, 1.0}},
        {6004, 6008, "blue", {-120, 1.0}},
    };
}

}  // namespace contentgen::character

namespace contentgen::character {

// Gathers the drawn items from each provider in the listed order, then appends the variants after
// them.
std::vector<ItemArt> AllItemArt() {
    std::vector<ItemArt> all;
    for (auto* provider : {&FaceItems, &HairItems, &TopItems, &BottomItems, &AccessoryItems}) {
        std::vector<ItemArt> some = provider();
        std::move(some.begin(), some.end(), std::back_inserter(all));
    }
    // Runs after the loop because a plan may name a base from any provider. The variants go into
    // their own vector first, so the list being searched does not grow during the search.
    std::vector<ItemArt> variants = ColourVariants(all, DemoVariantPlans());
    std::move(variants.begin(), variants.end(), std::back_inserter(all));
    return all;
}

}  // namespace contentgen::character
