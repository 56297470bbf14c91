#pragma once
// The character's rig: the body's landmarks in figure space, the bones that move them and the
// slots that draw them, back to front. "_L" is the side on the left of the picture (x < 0).
#include <string>
#include <vector>

#include "character_paint.h"

namespace contentgen::character {

// Landmarks of the body in figure space. Garments are drawn around these, so every top fits every
// body and every bottom.
namespace body {
inline constexpr P kHeadCentre = {0, 432};
inline constexpr double kChinY = 326, kCrownY = 546, kHeadHalfWidth = 118;
inline constexpr P kEyeL = {-48, 402};
inline constexpr P kEarL = {-114, 398};
inline constexpr P kMouth = {0, 352};
inline constexpr double kNeckHalfWidth = 15;
inline constexpr double kNeckTopY = 350, kNeckBaseY = 300;
inline constexpr P kShoulderL = {-43, 284};
inline constexpr P kElbowL = {-53, 232};
inline constexpr P kWristL = {-59, 190};
inline constexpr P kHandL = {-61, 174};
inline constexpr double kUpperArmR0 = 12.5, kUpperArmR1 = 10.5, kForearmR1 = 9;
inline constexpr P kHipL = {-23, 182};
inline constexpr P kKneeL = {-24, 102};
inline constexpr P kAnkleL = {-25, 30};
inline constexpr P kFootL = {-27, 14};
inline constexpr double kWaistY = 222;

// Half the width of the torso at height y (shoulders to the crotch), for garments to follow.
double TorsoHalfWidth(double y);
// Half the width of one leg at height y (hip 190 to ankle 24).
double LegHalfWidth(double y);
// The x of the centre line of the left leg at height y (mirror for the right).
double LegCentreX(double y);
// Points along the outline of one side (sign -1 left, +1 right) of the torso from yTop down to
// yBottom, pushed out by `grow` (positive = looser).
std::vector<P> TorsoSide(int sign, double yTop, double yBottom, double grow, int steps = 8);
// The left leg's outline from the top (y = yTop) down to yBottom and back up the other side,
// pushed out by `grow`; `flare` widens it towards yBottom. Mirror for the right leg.
std::vector<P> LegOutline(double yTop, double yBottom, double grow, double flare = 0, int steps = 8);
}  // namespace body

// A 2D affine transform, column vectors, y up.
struct Xf {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Xf Make(P pos, double rotationDeg, double sx = 1, double sy = 1);
    P Apply(P p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Xf Inverse() const;
    double RotationDeg() const;
    friend Xf operator*(const Xf& m, const Xf& n);
};

struct Bone {
    std::string name;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, length = 0;  // local to the parent, as written to the skeleton
    Xf world;                                       // setup pose
};

enum class SlotKind {
    Skin,   // tinted by the skin colour; its setup attachment is drawn by the body art
    Base,   // drawn by the body art, not tinted
    Item,   // filled by a catalogue category; template attachment in the "template" skin
    Layer,  // an item's second draw place ("<part>_Slot")
};

struct Slot {
    std::string name;  // also its setup attachment name
    std::string bone;
    SlotKind kind;
    Box frame;  // the figure-space rectangle every sprite of this slot covers
};

struct Rig {
    std::vector<Bone> bones;  // parents first
    std::vector<Slot> slots;  // setup draw order, back to front

    int BoneIndex(const std::string& name) const;  // throws when absent
    const Bone& BoneNamed(const std::string& name) const { return bones[size_t(BoneIndex(name))]; }
    const Slot* FindSlot(const std::string& name) const;
    const Slot& SlotNamed(const std::string& name) const;  // throws when absent
};

// The region that shows a slot's frame in the setup pose, in its bone's space.
struct Placement {
    double x, y, rotation;
};
Placement PlaceFrame(const Rig& rig, const Slot& slot);

const Rig& CharacterRig();

}  // namespace contentgen::character
