#include "character_rig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace contentgen::character {

namespace {

constexpr double kDeg = M_PI / 180.0;

double Round2(double v) { return std::round(v * 100.0) / 100.0; }

struct Profile {
    double y, w;
};

// Piecewise linear through (y, value) pairs listed from the top down; held beyond the ends.
double Interpolate(const std::vector<Profile>& table, double y) {
    if (y >= table.front().y) return table.front().w;
    for (size_t i = 1; i < table.size(); ++i)
        if (y >= table[i].y) {
            const double t = (y - table[i].y) / (table[i - 1].y - table[i].y);
            return table[i].w + (table[i - 1].w - table[i].w) * t;
        }
    return table.back().w;
}

}  // namespace

namespace body {

double TorsoHalfWidth(double y) {
    static const std::vector<Profile> kTorso = {
        {306, 16}, {302, 26}, {297, 36},   {291, 43}, {284, 46.5}, {272, 45.5}, {258, 43},
        {244, 40}, {230, 38}, {218, 38.5}, {205, 42}, {192, 45.5}, {180, 47},   {168, 46},
    };
    return Interpolate(kTorso, y);
}

double LegHalfWidth(double y) {
    static const std::vector<Profile> kLeg = {
        {192, 21}, {150, 19}, {120, 16}, {102, 14.5}, {86, 15}, {62, 13.5}, {42, 11}, {24, 10.5},
    };
    return Interpolate(kLeg, y);
}

double LegCentreX(double y) {
    const double t = std::clamp((190 - y) / (190 - 24.0), 0.0, 1.0);
    return kHipL.x + (kAnkleL.x - kHipL.x) * t;
}

std::vector<P> TorsoSide(int sign, double yTop, double yBottom, double grow, int steps) {
    std::vector<P> out;
    for (int i = 0; i <= steps; ++i) {
        const double y = yTop + (yBottom - yTop) * i / steps;
        out.push_back({sign * (TorsoHalfWidth(y) + grow), y});
    }
    return out;
}

std::vector<P> LegOutline(double yTop, double yBottom, double grow, double flare, int steps) {
    std::vector<P> outer, inner;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double y = yTop + (yBottom - yTop) * t;
        const double r = LegHalfWidth(y) + grow + flare * t * t;
        outer.push_back({LegCentreX(y) - r, y});
        inner.push_back({LegCentreX(y) + r, y});
    }
    std::vector<P> out = outer;
    out.insert(out.end(), inner.rbegin(), inner.rend());
    return out;
}

}  // namespace body

Xf Xf::Make(P pos, double rotationDeg, double sx, double sy) {
    const double r = rotationDeg * kDeg, cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, pos.x, pos.y};
}

Xf Xf::Inverse() const {
    const double det = a * d - b * c;
    if (det == 0) return {};
    const double id = 1.0 / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

double Xf::RotationDeg() const { return std::atan2(b, a) / kDeg; }

Xf operator*(const Xf& m, const Xf& n) {
    return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
            m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
}

int Rig::BoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    throw std::runtime_error("character rig: no bone named \"" + name + "\"");
}

const Slot* Rig::FindSlot(const std::string& name) const {
    for (const Slot& s : slots)
        if (s.name == name) return &s;
    return nullptr;
}

const Slot& Rig::SlotNamed(const std::string& name) const {
    if (const Slot* s = FindSlot(name)) return *s;
    throw std::runtime_error("character rig: no slot named \"" + name + "\"");
}

Placement PlaceFrame(const Rig& rig, const Slot& slot) {
    const Bone& bone = rig.BoneNamed(slot.bone);
    const P local = bone.world.Inverse().Apply(slot.frame.centre());
    return {Round2(local.x), Round2(local.y), Round2(-bone.world.RotationDeg())};
}

namespace {

struct BoneDef {
    const char* name;
    const char* parent;
    P from, to;  // world joint and the point the bone aims at; its length is the distance
};

// Bones are given where they sit in the figure; their local values follow from the parents.
void AddBone(Rig& rig, const BoneDef& plan) {
    Bone b;
    b.name = plan.name;
    const P d = plan.to - plan.from;
    const double worldRot = std::atan2(d.y, d.x) / kDeg;
    b.length = Round2(std::hypot(d.x, d.y));
    Xf parentWorld;
    if (plan.parent) {
        b.parent = rig.BoneIndex(plan.parent);
        parentWorld = rig.bones[size_t(b.parent)].world;
    }
    const P local = parentWorld.Inverse().Apply(plan.from);
    b.x = Round2(local.x);
    b.y = Round2(local.y);
    b.rotation = Round2(worldRot - parentWorld.RotationDeg());
    // The world is rebuilt from the rounded values so that placements match what the game computes.
    b.world = parentWorld * Xf::Make({b.x, b.y}, b.rotation);
    rig.bones.push_back(b);
}

void AddBones(Rig& rig) {
    using namespace body;
    AddBone(rig, {"root", nullptr, {0, 0}, {40, 0}});
    AddBone(rig, {"shadow", "root", {0, 0}, {60, 0}});  // stays on the ground when she jumps
    AddBone(rig, {"hip", "root", {0, 188}, {0, 222}});
    AddBone(rig, {"chest", "hip", {0, kWaistY}, {0, 300}});
    AddBone(rig, {"neck", "chest", {0, kNeckBaseY}, {0, 334}});
    AddBone(rig, {"head", "neck", {0, 334}, {0, kCrownY}});
    AddBone(rig, {"hair_back", "head", {0, 540}, {0, 340}});
    AddBone(rig, {"hair_side", "head", {0, 520}, {0, 360}});
    AddBone(rig, {"hair_bang", "head", {0, 548}, {0, 440}});
    AddBone(rig, {"skirt", "hip", {0, kWaistY}, {0, 120}});
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        auto m = [&](P p) { return left ? p : MirrorX(p); };
        auto n = [&](const char* base) { return std::string(base) + (left ? "_L" : "_R"); };
        const std::string ua = n("upper_arm"), la = n("lower_arm"), ha = n("hand");
        const std::string ul = n("upper_leg"), ll = n("lower_leg"), ft = n("foot");
        AddBone(rig, {ua.c_str(), "chest", m(kShoulderL), m(kElbowL)});
        AddBone(rig, {la.c_str(), ua.c_str(), m(kElbowL), m(kWristL)});
        AddBone(rig, {ha.c_str(), la.c_str(), m(kWristL), m({-61.5, 162})});
        AddBone(rig, {ul.c_str(), "hip", m(kHipL), m(kKneeL)});
        AddBone(rig, {ll.c_str(), ul.c_str(), m(kKneeL), m(kAnkleL)});
        AddBone(rig, {ft.c_str(), ll.c_str(), m(kAnkleL), m({-29, 2})});
    }
}

void AddSlot(Rig& rig, const char* name, const char* bone, SlotKind kind, Box frame) {
    rig.BoneIndex(bone);
    rig.slots.push_back({name, bone, kind, frame});
}

bool HasBone(const Rig& rig, const std::string& name) {
    for (const Bone& b : rig.bones)
        if (b.name == name) return true;
    return false;
}

// Both sides of a paired slot; `frameL` is the left one's frame, the right one mirrors it. The
// bone is the side's own ("foot" -> "foot_L") when the rig has one, else the one named.
void AddPair(Rig& rig, const char* base, const char* boneBase, SlotKind kind, Box frameL,
             const char* suffix = "") {
    for (int side = 0; side < 2; ++side) {
        const std::string s = side ? "_R" : "_L";
        const std::string name = std::string(base) + s + suffix;
        const std::string bone = HasBone(rig, boneBase + s) ? boneBase + s : std::string(boneBase);
        AddSlot(rig, name.c_str(), bone.c_str(), kind, side ? frameL.MirroredX() : frameL);
    }
}

// The draw order, back to front. Each garment sits over the skin it covers and under what is worn
// over it; the layer slots repeat an item one step further out (a shirt over the waistband, boots
// over trouser legs, a scarf over a coat). Back hair is behind everything, bangs over the face.
void AddSlots(Rig& rig) {
    using K = SlotKind;
    AddSlot(rig, "shadow", "shadow", K::Base, {-100, -16, 100, 18});
    AddSlot(rig, "backhair", "hair_back", K::Item, {-194, 90, 194, 612});
    AddSlot(rig, "skirt_back", "skirt", K::Item, {-124, 36, 124, 236});
    AddPair(rig, "leg", "upper_leg", K::Skin, {-50, 16, 2, 200});
    AddPair(rig, "foot", "foot", K::Skin, {-50, -4, -2, 44});
    AddPair(rig, "socks", "lower_leg", K::Item, {-58, -8, 8, 176});
    AddPair(rig, "shoes", "foot", K::Item, {-68, -10, 12, 150});
    AddPair(rig, "pants_leg", "upper_leg", K::Item, {-72, 14, 14, 214});
    AddPair(rig, "shoes", "foot", K::Layer, {-68, -10, 12, 150}, "_Slot");
    AddSlot(rig, "torso", "chest", K::Skin, {-54, 152, 54, 312});
    AddSlot(rig, "neck", "neck", K::Skin, {-22, 286, 22, 356});
    AddSlot(rig, "shirt", "chest", K::Item, {-78, 146, 78, 320});
    AddSlot(rig, "pants", "hip", K::Item, {-66, 146, 66, 238});
    AddSlot(rig, "skirt", "skirt", K::Item, {-124, 36, 124, 236});
    AddSlot(rig, "shirt_Slot", "chest", K::Layer, {-78, 146, 78, 320});
    // Ties, bows and scarves lie over the shirt's collar and under an outer garment, or over it too
    // with their layer switch on (neckacc2_Slot).
    AddSlot(rig, "shirt_collar", "chest", K::Item, {-64, 234, 64, 340});
    AddSlot(rig, "neckacc2", "chest", K::Item, {-64, 176, 64, 336});
    AddSlot(rig, "outer", "chest", K::Item, {-94, 90, 94, 336});
    AddSlot(rig, "neckacc1", "chest", K::Item, {-44, 236, 44, 340});
    AddSlot(rig, "neckacc2_Slot", "chest", K::Layer, {-64, 176, 64, 336});
    AddSlot(rig, "bag", "chest", K::Item, {-146, 104, 96, 312});
    AddPair(rig, "ear", "head", K::Skin, {-142, 364, -98, 432});
    AddSlot(rig, "head", "head", K::Skin, {-126, 318, 126, 554});
    AddSlot(rig, "blush", "head", K::Base, {-100, 360, 100, 396});
    AddSlot(rig, "eye", "head", K::Item, {-92, 358, 92, 452});
    AddSlot(rig, "mouth", "head", K::Item, {-32, 330, 32, 376});
    AddSlot(rig, "faceacc", "head", K::Item, {-116, 328, 116, 476});
    AddSlot(rig, "faceacc2", "head", K::Item, {-116, 298, 116, 476});
    // The arms of glasses tuck behind the side locks; the bangs fall over the frames. Earrings hang
    // in front of the side locks, which would hide most of them. The brows are drawn over the bangs,
    // softened (the slot's setup alpha), so that every fringe lets the expression read.
    AddSlot(rig, "glasses", "head", K::Item, {-124, 362, 124, 448});
    AddSlot(rig, "sidehair", "hair_side", K::Item, {-168, 226, 168, 524});
    AddPair(rig, "earring", "head", K::Item, {-140, 326, -96, 396});
    AddSlot(rig, "banghair", "hair_bang", K::Item, {-158, 356, 158, 606});
    AddSlot(rig, "brow", "head", K::Item, {-92, 436, 92, 480});
    AddSlot(rig, "hairacc", "head", K::Item, {-160, 420, 160, 648});
    // The arms come last so that hands can rest on a cheek or make a V in front of the face.
    for (int side = 0; side < 2; ++side) {
        auto f = [&](Box b) { return side ? b.MirroredX() : b; };
        const std::string s = side ? "_R" : "_L";
        AddSlot(rig, ("arm" + s).c_str(), ("upper_arm" + s).c_str(), K::Skin, f({-72, 214, -26, 304}));
        AddSlot(rig, ("hand" + s).c_str(), ("lower_arm" + s).c_str(), K::Skin, f({-92, 134, -30, 250}));
        AddSlot(rig, ("shirt_sleeve" + s).c_str(), ("lower_arm" + s).c_str(), K::Item,
                f({-86, 166, -26, 264}));
        AddSlot(rig, ("outer_sleeve" + s).c_str(), ("lower_arm" + s).c_str(), K::Item,
                f({-90, 160, -22, 272}));
        AddSlot(rig, ("shirt_arm" + s).c_str(), ("upper_arm" + s).c_str(), K::Item, f({-88, 200, -10, 318}));
        AddSlot(rig, ("outer_arm" + s).c_str(), ("upper_arm" + s).c_str(), K::Item, f({-88, 196, -18, 318}));
    }
}

Rig BuildRig() {
    Rig rig;
    AddBones(rig);
    AddSlots(rig);
    return rig;
}

}  // namespace

const Rig& CharacterRig() {
    static const Rig kRig = BuildRig();
    return kRig;
}

}  // namespace contentgen::character
