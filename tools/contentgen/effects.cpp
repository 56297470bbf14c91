// Skeletons/itemget.json and Skeletons/touch.json: the two effect skeletons, each with one
// animation "effect", and their textures under Skeletons/itemget/ and Skeletons/touch/.
//
// Every slot's setup colour is transparent, so a skeleton that is not playing shows nothing; the
// animation fades its parts in and out. The item-get effect ends on a soft ray burst that stays
// behind the item while the popup is open; the touch effect ends invisible.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "draw.h"
#include "ui_pack.h"

namespace contentgen {
using namespace draw;
using Json = nlohmann::ordered_json;

namespace {

// ---- textures ---------------------------------------------------------------------------------

void SoftRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb inner, Rgb outer) {
    // Both circles share one centre, so the blend depends only on distance: `inner` up to r0,
    // `outer` from r1 outward. cairo_set_source takes its own reference to the pattern, so
    // dropping the local one straight away frees nothing that is still in use.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Draws `count` wedges from the centre, where `half` makes a wedge fill 55% of its share of the
// circle. With count 14 a share is 25.7 degrees, so a wedge is about 14.1 degrees wide and a gap
// about 11.6. Keep `count` even: the two tones alternate by index, and with an odd count the first
// and last wedges, which are neighbours, would both be yellow.
void Rays(PackWriter& w, const std::string& path, int size, int count) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0;
    for (int i = 0; i < count; ++i) {
        const double a = i * 2 * M_PI / count, half = M_PI / count * 0.55;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, m + m * std::cos(a - half), m + m * std::sin(a - half));
        cairo_line_to(cr, m + m * std::cos(a + half), m + m * std::sin(a + half));
        cairo_close_path(cr);
        const Rgb tone = i % 2 ? Hex(0xFFFFFF, 0.85) : Hex(0xFFE98A, 0.95);
        // The gradient fades to alpha 0 at radius m, where the wedge corners lie, so the straight
        // outer edge of the triangle is practically invisible and the ray seems to dissolve.
        SoftRadial(cr, m, m, m * 0.15, m, tone, WithAlpha(tone, 0));
        cairo_fill(cr);
    }
    w.WriteTexture(path, c.surface());
}

// White at the centre turns into `colour` at 30% of the radius and then fades out at the canvas
// edge. The last stop repeats the colour's own channels with alpha 0, so the outer part loses
// opacity without shifting in hue.
void Glow(PackWriter& w, const std::string& path, int size, Rgb colour) {
    Canvas c(size, size);
    const double m = size / 2.0;
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.3, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c.cr(), g);
    cairo_pattern_destroy(g);
    Circle(c.cr(), m, m, m);
    cairo_fill(c.cr());
    w.WriteTexture(path, c.surface());
}

// Strokes one circle twice: a wide white band first, then a narrower accent line along its middle.
// The radius is one `width` short of the edge because the white band reaches 0.8 of `width` to
// either side. For size 300 and width 8 the radius is 142, the band spans 135.6 to 148.4 of the
// available 150, and the accent is 4.4 wide.
void Ring(PackWriter& w, const std::string& path, int size, double width, Rgb accent) {
    Canvas c(size, size);
    const double m = size / 2.0, r = m - width;
    Circle(c.cr(), m, m, r);
    Stroke(c.cr(), WithAlpha(kWhite, 0.95), width * 1.6);
    Circle(c.cr(), m, m, r);
    Stroke(c.cr(), accent, width * 0.55);
    w.WriteTexture(path, c.surface());
}

void SparkleTexture(PackWriter& w, const std::string& path, int size) {
    Canvas c(size, size);
    const double m = size / 2.0;
    Sparkle(c.cr(), m, m, m, WithAlpha(kWhite, 0.9));
    Sparkle(c.cr(), m, m, m * 0.62, kLemon);
    w.WriteTexture(path, c.surface());
}

// The outline grows with the texture but stays at least 2 pixels: size 64 gives 4, size 36 gives
// 2.25. The outer radius stops one line width short of the edge to leave room for that outline, so
// at size 64 it is 28, around a centre moved down from 32 to 33.92.
void StarTexture(PackWriter& w, const std::string& path, int size, Rgb fill) {
    Canvas c(size, size);
    const double m = size / 2.0, line = std::max(2.0, size / 16.0);
    Star(c.cr(), m, m * 1.06, m - line, (m - line) * 0.48);
    FillStroke(c.cr(), fill, kWhite, line);
    w.WriteTexture(path, c.surface());
}

// ---- skeleton JSON helpers --------------------------------------------------------------------

double R3(double v) { return std::round(v * 1000) / 1000; }

// The ease-out curve every burst uses: fast start, soft landing.
const Json kEaseOut = Json::array({0.15, 0.7, 0.35, 1});

std::string Colour(uint32_t rgb, double alpha) {
    char s[12];
    std::snprintf(s, sizeof s, "#%06X%02X", rgb & 0xFFFFFF,
                  unsigned(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
    return s;
}

// Collects one skeleton while an effect is being described: Part adds what is shown, Bone and Slot
// give access to the timelines, and Build assembles the document. Bones, slots and skin grow
// together, so add parts through Part to keep the three in step.
struct Effect {
    Json bones = Json::array({Json{{"name", "root"}}});
    Json slots = Json::array();
    Json skin = Json::object();
    Json boneTimelines = Json::object();
    Json slotTimelines = Json::object();

    // A bone under root with a slot of the same name showing the texture `path` at `size` pixels.
    void Part(const std::string& name, const std::string& path, double size) {
        // One name serves as bone, slot and attachment, so it must be unique within the effect. A
        // repeated name would append a second bone and slot but overwrite the skin entry.
        bones.push_back({{"name", name}, {"parent", "root"}});
        slots.push_back({{"name", name}, {"bone", name}, {"color", "#FFFFFF00"}, {"attachment", name}});
        skin[name] = {{name, {{"type", "region"}, {"path", path}, {"width", size}, {"height", size}}}};
    }
    // Bone and Slot create a missing entry on access and return a reference for the caller to
    // assign the key list to. The name must be one already passed to Part, since it is not checked
    // here and a misspelt one would simply add a timeline for a part that does not exist.
    Json& Bone(const std::string& name, const char* timeline) { return boneTimelines[name][timeline]; }
    Json& Slot(const std::string& name) { return slotTimelines[name]["color"]; }

    Json Build(const std::string& name) const {
        return {{"skeleton", {{"name", name}}},
                {"bones", bones},
                {"slots", slots},
                {"skins", Json::array({{{"name", "default"}, {"attachments", skin}}})},
                {"animations", {{"effect", {{"bones", boneTimelines}, {"slots", slotTimelines}}}}}};
    }
};

Json Key(double time) { return {{"time", R3(time)}}; }
// Uniform scale key. The curve shapes the stretch from this key to the next one, so `ease` belongs
// on the key where a movement starts, and a timeline's last key has no use for it.
Json Scale(double time, double s, bool ease = false) {
    Json k = Key(time);
    k["x"] = R3(s);
    k["y"] = R3(s);
    if (ease) k["curve"] = kEaseOut;
    return k;
}
Json Move(double time, double x, double y, bool ease = false) {
    Json k = Key(time);
    k["x"] = R3(x);
    k["y"] = R3(y);
    if (ease) k["curve"] = kEaseOut;
    return k;
}
Json Turn(double time, double degrees) {
    Json k = Key(time);
    k["value"] = R3(degrees);
    return k;
}
Json Tint(double time, uint32_t rgb, double alpha) {
    Json k = Key(time);
    k["color"] = Colour(rgb, alpha);
    return k;
}

// ---- the two effects ----------------------------------------------------------------------------

// About one second: a glow and a ray burst open behind the item, a ring rushes out, and sparkles
// and stars fly outward and twinkle away. The rays keep turning slowly to the end and stay.
Json ItemGet(PackWriter& w) {
    // The paths and pixel sizes here are repeated in the Part calls below. Keep both in step, so
    // that a part at scale 1 shows its texture at its own size.
    Glow(w, "Skeletons/itemget/glow", 320, Hex(0xFFF4C4, 0.95));
    Rays(w, "Skeletons/itemget/rays", 600, 14);
    Ring(w, "Skeletons/itemget/ring", 300, 8, kPinkLight);
    SparkleTexture(w, "Skeletons/itemget/sparkle", 96);
    StarTexture(w, "Skeletons/itemget/star", 64, kLemon);
    StarTexture(w, "Skeletons/itemget/star_pink", 64, kPink);

    Effect e;
    e.Part("glow", "Skeletons/itemget/glow", 320);
    e.Part("rays", "Skeletons/itemget/rays", 600);
    e.Part("ring", "Skeletons/itemget/ring", 300);
    // A braced list of key objects becomes a JSON array. The library builds an object only when
    // every element is itself a two-element array starting with a string, which a finished key is
    // not.
    e.Bone("glow", "scale") = {Scale(0, 0.2), Scale(0.25, 1.15, true), Scale(1.0, 1.0)};
    e.Slot("glow") = {Tint(0, 0xFFFFFF, 0), Tint(0.1, 0xFFFFFF, 1), Tint(1.0, 0xFFFFFF, 0.7)};
    e.Bone("rays", "scale") = {Scale(0, 0.2, true), Scale(0.3, 1.1), Scale(1.0, 1.0)};
    e.Bone("rays", "rotate") = {Turn(0, 0), Turn(1.0, 45)};
    e.Slot("rays") = {Tint(0, 0xFFFFFF, 0), Tint(0.15, 0xFFFFFF, 1), Tint(1.0, 0xFFFFFF, 0.75)};
    e.Bone("ring", "scale") = {Scale(0, 0.3, true), Scale(0.5, 1.8)};
    e.Slot("ring") = {Tint(0, 0xFFFFFF, 1), Tint(0.5, 0xFFFFFF, 0)};
    // Indices 0 to 7 are sparkles and 8 to 13 are stars, so the star names run from star_8 to
    // star_13. Sparkles leave 45 degrees apart starting at 22.5, with reach alternating between
    // 250 and 190; stars leave 60 degrees apart with reach 150. Sparkle 3, for example, flies at
    // 157.5 degrees to distance 190, starting at 0.14.
    for (int i = 0; i < 14; ++i) {
        const bool sparkle = i < 8;
        const std::string name = (sparkle ? "sparkle_" : "star_") + std::to_string(i);
        const std::string path = sparkle ? "Skeletons/itemget/sparkle"
                                         : (i % 2 ? "Skeletons/itemget/star" : "Skeletons/itemget/star_pink");
        e.Part(name, path, sparkle ? 96 : 64);
        const double angle = (sparkle ? i * 45 + 22.5 : (i - 8) * 60) * M_PI / 180;
        const double reach = sparkle ? (i % 2 ? 190 : 250) : 150;
        // Staggers the starts: sparkles from 0.05 to 0.26, stars from 0.12 to 0.32. A part's last
        // key is 0.7 later, so the final star ends at 1.02, which is the latest key in the
        // animation.
        const double t0 = sparkle ? 0.05 + 0.03 * i : 0.12 + 0.04 * (i - 8);
        e.Bone(name, "translate") = {Move(t0, 0, 0, true),
                                     Move(t0 + 0.55, reach * std::cos(angle), reach * std::sin(angle))};
        e.Bone(name, "scale") = {Scale(t0, 0, true), Scale(t0 + 0.2, sparkle ? 1.2 : 1.0),
                                 Scale(t0 + 0.7, 0)};
        e.Bone(name, "rotate") = {Turn(t0, 0), Turn(t0 + 0.7, sparkle ? 90 : -140)};
        e.Slot(name) = {Tint(0, 0xFFFFFF, 0), Tint(t0, 0xFFFFFF, 1), Tint(t0 + 0.7, 0xFFFFFF, 0)};
    }
    return e.Build("itemget");
}

// About 0.4 s at the finger: a ring opens and fades while five little stars pop outward.
Json Touch(PackWriter& w) {
    Ring(w, "Skeletons/touch/ring", 120, 5, kPink);
    StarTexture(w, "Skeletons/touch/star", 36, kLemon);
    StarTexture(w, "Skeletons/touch/star_pink", 36, kPinkLight);
    SparkleTexture(w, "Skeletons/touch/sparkle", 48);

    Effect e;
    e.Part("ring", "Skeletons/touch/ring", 120);
    e.Bone("ring", "scale") = {Scale(0, 0.3, true), Scale(0.35, 1.25)};
    e.Slot("ring") = {Tint(0, 0xFFFFFF, 1), Tint(0.2, 0xFFFFFF, 0.8), Tint(0.35, 0xFFFFFF, 0)};
    e.Part("sparkle", "Skeletons/touch/sparkle", 48);
    e.Bone("sparkle", "scale") = {Scale(0, 0.5, true), Scale(0.12, 1.3), Scale(0.3, 0)};
    e.Slot("sparkle") = {Tint(0, 0xFFFFFF, 1), Tint(0.3, 0xFFFFFF, 0)};
    // Even indices use the yellow star and odd ones the pink, giving three and two. The stars
    // start together and reach 58 units at 0.35, while the fade from 0.25 to 0.4 overlaps the end
    // of the flight, so they vanish while still moving.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "star_" + std::to_string(i);
        e.Part(name, i % 2 ? "Skeletons/touch/star_pink" : "Skeletons/touch/star", 36);
        const double angle = (90 + i * 72) * M_PI / 180;  // y up: the first star flies straight up
        e.Bone(name, "translate") = {Move(0, 0, 0, true),
                                     Move(0.35, 58 * std::cos(angle), 58 * std::sin(angle))};
        e.Bone(name, "scale") = {Scale(0, 0.6, true), Scale(0.1, 1.0), Scale(0.4, 0)};
        e.Bone(name, "rotate") = {Turn(0, 0), Turn(0.4, 120)};
        e.Slot(name) = {Tint(0, 0xFFFFFF, 1), Tint(0.25, 0xFFFFFF, 1), Tint(0.4, 0xFFFFFF, 0)};
    }
    return e.Build("touch");
}

}  // namespace

void DrawEffects(PackWriter& w) {
    // ItemGet and Touch write their textures while building the JSON, so a skeleton's images are
    // written before its file. The ordered JSON type keeps members in insertion order, which keeps
    // the output layout stable between runs.
    w.WriteFile("Skeletons/itemget.json", ItemGet(w).dump(1));
    w.WriteFile("Skeletons/touch.json", Touch(w).dump(1));
}

}  // namespace contentgen
