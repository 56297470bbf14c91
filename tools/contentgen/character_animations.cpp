/*
 * Builds the character's keyframed animations in code and returns them as maps from animation name
 * to Animation. A PoseBuilder starts from an empty pose, gathers bone and attachment changes
 * through chained calls, and hands out the result with Done. One function per animation then puts
 * several such poses on a timeline through AnimationFromPoses. Arm and leg directions are given as
 * world angles and turned into bone rotations against the rig's own angles, less the root, hip and
 * chest turns already in the pose. Order therefore matters: Lean must come before the arm calls,
 * or the arms swing away with the torso.
 */
#include "character_animations.h"

#include <cmath>

namespace contentgen::character {

namespace {

enum Side { kLeft, kRight };

// Brings an angle into the range above -180 up to and including 180, so a bone takes the short way
// round. For example 281 becomes -79, and -180 becomes 180.
double Wrap(double deg) {
    while (deg > 180) deg -= 360;
    while (deg <= -180) deg += 360;
    return deg;
}

// Builds a key pose in the terms an animator thinks in: where a limb points (world angles,
// 0 = right, 90 = up, -90 = down), how far the head tilts, what the face does.
class PoseBuilder {
  public:
    explicit PoseBuilder(const Rig& rig) : rig_(rig) {}

    // Replaces the bone's whole pose, so any turn, offset or scale set on it earlier in the chain
    // is lost. The other methods change only their own fields.
    PoseBuilder& Set(const std::string& bone, BonePose p) {
        pose_.bones[bone] = p;
        return *this;
    }
    // Touches the rotation alone. That is why Lean and Breath can both work on the chest, in
    // either order.
    PoseBuilder& Rot(const std::string& bone, double deg) {
        pose_.bones[bone].rot = deg;
        return *this;
    }
    // Writes both hip offsets, so a second call replaces the first, and leaving out x sets it back
    // to 0.
    PoseBuilder& Lift(double y, double x = 0) {
        pose_.bones["hip"].x = x;
        pose_.bones["hip"].y = y;
        return *this;
    }
    // Squash and stretch of the whole figure about the feet.
    PoseBuilder& Squash(double sx, double sy) {
        pose_.bones["root"].sx = sx;
        pose_.bones["root"].sy = sy;
        return *this;
    }
    PoseBuilder& Lean(double deg) { return Rot("chest", deg); }
    PoseBuilder& Tilt(double deg) { return Rot("head", deg); }
    PoseBuilder& Breath(double amount) {
        // The chest bone points up, so its x scale lengthens the torso and y widens it.
        auto& c = pose_.bones["chest"];
        c.sx = 1 + 0.012 * amount;
        c.sy = 1 + 0.006 * amount;
        return *this;
    }
    PoseBuilder& Hair(double sway) {
        // The back hair swings against the side hair and the fringe, and furthest: a sway of 1
        // gives -1.3, 1 and 0.4 degrees.
        Rot("hair_back", -1.3 * sway);
        Rot("hair_side", 1.0 * sway);
        return Rot("hair_bang", 0.4 * sway);
    }
    PoseBuilder& Flare(double amount) {
        auto& s = pose_.bones["skirt"];
        s.sy = 1 + 0.1 * amount;  // the skirt bone points down: y is across the hem
        s.sx = 1 - 0.03 * amount;
        // The shadow shrinks as the skirt opens, which reads as height above the ground. An amount
        // of 1 gives a shadow at 0.75 of its size, and 0 leaves both skirt and shadow at full
        // size.
        pose_.bones["shadow"].sx = 1 - 0.25 * amount;
        pose_.bones["shadow"].sy = 1 - 0.25 * amount;
        return *this;
    }
    // World angles of the upper arm and the forearm.
    PoseBuilder& ArmW(Side side, double upperWorld, double foreWorld) {
        const std::string s = side == kLeft ? "_L" : "_R";
        const Bone& upper = rig_.BoneNamed("upper_arm" + s);
        const Bone& lower = rig_.BoneNamed("lower_arm" + s);
        // Whatever the torso has turned so far is taken off the arm again, so the arm keeps its
        // world angle. After Lean(3) the upper arm gets 3 degrees less. A Lean added later is not
        // seen here.
        const double parents = KeyOf("root") + KeyOf("hip") + KeyOf("chest");
        pose_.bones["upper_arm" + s].rot = Wrap(upperWorld - upper.world.RotationDeg() - parents);
        // The forearm is solved relative to the upper arm, so the torso turns drop out. With world
        // angles 20 and 74 it has to bend 54 degrees, less the rotation the rig already gives it.
        pose_.bones["lower_arm" + s].rot = Wrap(foreWorld - upperWorld - lower.rotation);
        return *this;
    }
    // The same, with angles given for the left arm and mirrored for the right one.
    PoseBuilder& Arm(Side side, double upper, double fore) {
        // Mirroring about the vertical turns an angle a into 180 - a: a hanging arm at -101
        // becomes 281 on the right, which Wrap later treats as -79.
        return side == kLeft ? ArmW(kLeft, upper, fore) : ArmW(kRight, 180 - upper, 180 - fore);
    }
    PoseBuilder& Arms(double upper, double fore) { return Arm(kLeft, upper, fore).Arm(kRight, upper, fore); }
    // Only root and hip turns are taken off, not the chest, so Lean may come before or after the
    // leg calls.
    PoseBuilder& LegW(Side side, double world) {
        const std::string s = side == kLeft ? "_L" : "_R";
        const Bone& leg = rig_.BoneNamed("upper_leg" + s);
        pose_.bones["upper_leg" + s].rot =
            Wrap(world - leg.world.RotationDeg() - KeyOf("root") - KeyOf("hip"));
        return *this;
    }
    PoseBuilder& Leg(Side side, double world) {
        return side == kLeft ? LegW(kLeft, world) : LegW(kRight, 180 - world);
    }
    PoseBuilder& Legs(double world) { return Leg(kLeft, world).Leg(kRight, world); }
    // A plain bone rotation, neither a world angle nor mirrored. For a symmetric stance the caller
    // passes opposite signs, such as -4 on the left and 4 on the right.
    PoseBuilder& Foot(Side side, double deg) { return Rot(side == kLeft ? "foot_L" : "foot_R", deg); }
    PoseBuilder& Hand(Side side, const std::string& kind) {
        const std::string slot = side == kLeft ? "hand_L" : "hand_R";
        // An empty kind selects the attachment named like the slot itself; otherwise "open" on the
        // right gives "hand_R_open".
        pose_.attachments[slot] = kind.empty() ? slot : slot + "_" + kind;
        return *this;
    }
    PoseBuilder& Eyes(const std::string& att) {
        pose_.attachments["eye"] = att;
        return *this;
    }
    PoseBuilder& Mouth(const std::string& att) {
        pose_.attachments["mouth"] = att;
        return *this;
    }
    PoseBuilder& Beam() { return Eyes("eye_happy").Mouth("mouth_open"); }

    // Returns a copy, so the builder can go on changing without touching poses already handed out.
    BodyPose Done() const { return pose_; }

  private:
    // A bone with no entry counts as unturned. Looking it up with find keeps the query from adding
    // an empty entry to the pose.
    double KeyOf(const std::string& bone) const {
        const auto it = pose_.bones.find(bone);
        return it == pose_.bones.end() ? 0 : it->second.rot;
    }
    // Held by reference, so the rig must outlive the builder.
    const Rig& rig_;
    BodyPose pose_;
};

// Arm angles (left-arm terms) the poses reuse.
constexpr double kHangUpper = -101, kHangFore = -98;
// World angles in degrees for the left arm, meant for Arm or Arms, which mirror them for the right
// one. Passed to ArmW for the right side they would point the wrong way.
struct ArmAngles {
    double upper, fore;
};
// The upper arm goes down and outward and the forearm comes back in, which pushes the elbow out to
// the side.
constexpr ArmAngles kOnHip = {-141, -58};
constexpr ArmAngles kOnCheek = {135, 60};
// The two forearms differ by 8 degrees, so the clasped arms are not an exact mirror image.
constexpr ArmAngles kClaspL = {-95, -30}, kClaspR = {-95, -38};
constexpr ArmAngles kAtChest = {-120, 14};
constexpr ArmAngles kPeaceByEye = {150, 75};
constexpr ArmAngles kPeaceAtChest = {-100, 60};

Animation Idle(const Rig& rig) {
    // Tilt is the only thing that varies between the rest keys; the arms hang as in Neutral.
    auto rest = [&](double tilt) { return PoseBuilder(rig).Tilt(tilt).Arms(kHangUpper, kHangFore).Done(); };
    auto inhale = [&](double tilt) {
        return PoseBuilder(rig)
            .Breath(1)
            .Lift(0.8)
            .Tilt(tilt)
            .Hair(1)
            .Arms(kHangUpper - 1.8, kHangFore - 2.5)
            .Set("skirt", {0, 0, 0, 1, 1.01})
            .Done();
    };
    // Two breaths in four seconds, with the head tilting one way and then the other. The first and
    // last keys are the same pose, so a repeat starts without a jump.
    Animation a =
        AnimationFromPoses({{0, rest(0)}, {1, inhale(1.4)}, {2, rest(0.2)}, {3, inhale(-1)}, {4, rest(0)}});
    // A blink of 0.13 seconds, set directly on the track because none of the idle poses names an
    // eye attachment.
    a.attachments["eye"] = {{0, "eye"}, {3.3, "eye_closed"}, {3.43, "eye"}};
    return a;
}

// Common first key of Wave, HandsOnHips, Jump, Cheer and TiltPose, which keeps their starts alike.
BodyPose Neutral(const Rig& rig) { return PoseBuilder(rig).Arms(kHangUpper, kHangFore).Done(); }

Animation Wave(const Rig& rig) {
    // The forearm angle is in left-arm terms: 108 and 84 become 72 and 96 on the right, so the
    // hand swings to either side of straight up.
    auto up = [&](double fore, double tilt, bool talking = true) {
        PoseBuilder b(rig);
        b.Lean(2)
            .Tilt(tilt)
            .Hair(-1)
            .Arm(kLeft, kHangUpper + 4, kHangFore + 4)
            .Arm(kRight, 160, fore)
            .Hand(kRight, "open");
        if (talking) b.Mouth("mouth_open");
        return b.Done();
    };
    // The hand waves beside the face, clear of the eyes. The game holds the last frame, so she
    // closes her mouth before it: the mouth the player chose is what stays on screen.
    return AnimationFromPoses({{0, Neutral(rig), Curve::EaseOut()},
                               {0.22, up(108, 6), Curve::Ease()},
                               {0.4, up(84, 7)},
                               {0.58, up(114, 6)},
                               {0.76, up(86, 7, false)},
                               {0.95, up(104, 6, false)}});
}

Animation HandsOnHips(const Rig& rig) {
    // A larger spread moves the feet apart. With 6 the left leg points to -96.7 and the right one
    // to -83.3, each 6.7 degrees off vertical.
    auto pose = [&](double tilt, double lean, double spread) {
        return PoseBuilder(rig)
            .Lean(lean)
            .Tilt(tilt)
            .Arms(kOnHip.upper, kOnHip.fore)
            .Legs(-90.7 - spread)
            .Foot(kLeft, -4)
            .Foot(kRight, 4)
            .Done();
    };
    return AnimationFromPoses(
        {{0, Neutral(rig), Curve::Overshoot()}, {0.3, pose(-5, -1.5, 6)}, {0.7, pose(-4, -1, 6)}});
}

// The hip is 48 up at the top and still 14 up in the falling key, so the landing at 0.7 is the
// first key back on the ground. Crouch and landing squash the root instead of lowering the hip.
Animation Jump(const Rig& rig) {
    const BodyPose crouch = PoseBuilder(rig).Squash(1.05, 0.92).Arms(-112, -108).Done();
    const BodyPose air = PoseBuilder(rig)
                             .Lift(48)
                             .Flare(1)
                             .Hair(-2)
                             .Arms(128, 112)
                             .Hand(kLeft, "open")
                             .Hand(kRight, "open")
                             .Legs(-104)
                             .Foot(kLeft, -10)
                             .Foot(kRight, 10)
                             .Beam()
                             .Done();
    // The hair flips from -2 to 2 between the top and the fall, so it trails the change of
    // direction.
    const BodyPose falling =
        PoseBuilder(rig).Lift(14).Flare(0.6).Hair(2).Arms(150, 140).Legs(-98).Beam().Done();
    const BodyPose land = PoseBuilder(rig).Squash(1.04, 0.94).Hair(1.5).Arms(-128, -124).Beam().Done();
    // Ends on her own face (held by the game), not the beaming one.
    const BodyPose happy = PoseBuilder(rig).Arms(-128, -122).Done();
    return AnimationFromPoses({{0, Neutral(rig), Curve::EaseOut()},
                               {0.12, crouch, Curve::EaseOut()},
                               {0.38, air, Curve::EaseIn()},
                               {0.6, falling, Curve::EaseIn()},
                               {0.7, land, Curve::EaseOut()},
                               {0.9, happy}});
}

Animation Cheer(const Rig& rig) {
    const BodyPose ready = PoseBuilder(rig).Squash(1.03, 0.96).Arms(-95, -70).Done();
    auto up = [&](double lift, double upper, double fore, double tilt, bool beam = true) {
        PoseBuilder b(rig);
        // The divisor matches the highest lift used below: 14 gives a full flare, 0 none. Raise
        // one and the other should follow, or the skirt and shadow go past their full effect.
        b.Lift(lift).Tilt(tilt).Hair(lift > 0 ? -1.5 : 1).Flare(lift / 14).Arms(upper, fore);
        b.Hand(kLeft, "open").Hand(kRight, "open");
        if (beam) b.Beam();
        return b.Done();
    };
    // The held last frame shows the chosen eyes and mouth again.
    return AnimationFromPoses({{0, Neutral(rig), Curve::EaseOut()},
                               {0.18, ready, Curve::EaseOut()},
                               {0.42, up(14, 118, 98, 3), Curve::EaseIn()},
                               {0.6, up(0, 124, 106, 4)},
                               {0.8, up(0, 120, 100, 3, false)}});
}

Animation TiltPose(const Rig& rig) {
    auto pose = [&](double tilt) {
        // Hair follows the head: a tilt of 12 gives a sway of 2. The tilt goes to 12 first and
        // then settles at 10.
        return PoseBuilder(rig)
            .Lean(-3)
            .Tilt(tilt)
            .Hair(tilt / 6)
            .Arm(kLeft, kClaspL.upper, kClaspL.fore)
            .Arm(kRight, kClaspR.upper, kClaspR.fore)
            .Leg(kLeft, -87)
            .Foot(kLeft, 8)
            .Done();
    };
    return AnimationFromPoses({{0, Neutral(rig), Curve::Overshoot()}, {0.35, pose(12)}, {0.7, pose(10)}});
}

// ---- held poses: one second each, key poses at frames 0, 15 and 30 ----

Animation HeldPose(const BodyPose& a, const BodyPose& b, const BodyPose& c) {
    // The three poses are separate looks rather than stages of one movement, so each is built in
    // full and none relies on the one before.
    return AnimationFromPoses({{0, a}, {0.5, b}, {1.0, c}});
}

Animation PoseStand(const Rig& rig) {
    return HeldPose(PoseBuilder(rig).Arms(kHangUpper - 3, kHangFore - 4).Done(),
                    PoseBuilder(rig)
                        .Tilt(4)
                        .Arm(kLeft, kClaspL.upper, kClaspL.fore)
                        .Arm(kRight, kClaspR.upper, kClaspR.fore)
                        .Legs(-89)
                        .Done(),
                    PoseBuilder(rig)
                        .Tilt(5)
                        .Lean(1.5)
                        .Arm(kLeft, kHangUpper + 3, kHangFore + 6)
                        .Arm(kRight, 160, 106)
                        .Hand(kRight, "open")
                        .Mouth("mouth_open")
                        .Done());
}

Animation PosePeace(const Rig& rig) {
    // The raised leg in the last pose is at -112, which is 22 degrees outward from straight down.
    return HeldPose(PoseBuilder(rig)
                        .Lean(-2)
                        .Tilt(-6)
                        .Arm(kLeft, kOnHip.upper, kOnHip.fore)
                        .Arm(kRight, kPeaceByEye.upper, kPeaceByEye.fore)
                        .Hand(kRight, "peace")
                        .Leg(kLeft, -97)
                        .Done(),
                    PoseBuilder(rig)
                        .Tilt(5)
                        .Arms(kPeaceAtChest.upper, kPeaceAtChest.fore)
                        .Hand(kLeft, "peace")
                        .Hand(kRight, "peace")
                        .Beam()
                        .Done(),
                    PoseBuilder(rig)
                        .Lean(3)
                        .Tilt(-4)
                        .Arm(kLeft, kHangUpper + 2, kHangFore + 4)
                        .Arm(kRight, 168, 150)
                        .Hand(kRight, "peace")
                        .Leg(kLeft, -112)
                        .Foot(kLeft, -10)
                        .Mouth("mouth_open")
                        .Done());
}

Animation PoseHeart(const Rig& rig) {
    return HeldPose(PoseBuilder(rig).Tilt(4).Arms(kOnCheek.upper, kOnCheek.fore).Beam().Done(),
                    PoseBuilder(rig).Tilt(-3).Arms(kAtChest.upper, kAtChest.fore).Legs(-89).Done(),
                    PoseBuilder(rig)
                        .Lift(2)
                        .Arms(178, 176)
                        .Hand(kLeft, "open")
                        .Hand(kRight, "open")
                        .Legs(-95)
                        .Beam()
                        .Done());
}

Animation PoseShy(const Rig& rig) {
    // At -86 each leg leans 4 degrees inward, and the feet turn by opposite amounts. The pose
    // holds just the two upper legs and the two feet.
    const BodyPose pigeonToed = PoseBuilder(rig).Legs(-86).Foot(kLeft, 10).Foot(kRight, -10).Done();
    // Takes the builder by value and returns it, so the result can still be chained with Done. Set
    // overwrites the four leg and foot bones. Their rotations were worked out with no root or hip
    // turn, so a pose passed in here must not turn those bones, or the legs miss their angles.
    auto shy = [&](PoseBuilder b) {
        for (const auto& [bone, p] : pigeonToed.bones) b.Set(bone, p);
        return b;
    };
    // The second pose uses ArmW for the right arm because it reaches across the body: 169.6 is a
    // true world angle, pointing left, and must not be mirrored.
    return HeldPose(shy(PoseBuilder(rig).Tilt(8).Lean(-1).Arms(-92, -40)).Done(),
                    shy(PoseBuilder(rig).Tilt(6).Arm(kLeft, -96, -60).ArmW(kRight, 169.6, 76)).Done(),
                    shy(PoseBuilder(rig).Tilt(-8).Lean(1).Arms(kAtChest.upper, kAtChest.fore)).Done());
}

Animation PoseModel(const Rig& rig) {
    // ArmW(kRight, 60, 62) in the first pose and ArmW(kLeft, 120, 118) in the last are mirror
    // images, since 180 - 60 is 120 and 180 - 62 is 118. In the last pose both legs lean inward,
    // 10 degrees on the left and 11 on the right.
    return HeldPose(PoseBuilder(rig)
                        .Lean(3)
                        .Tilt(-5)
                        .Arm(kLeft, kOnHip.upper, kOnHip.fore)
                        .ArmW(kRight, 60, 62)
                        .Leg(kRight, -112)
                        .Foot(kRight, 8)
                        .Done(),
                    PoseBuilder(rig)
                        .Lean(4)
                        .Tilt(-6)
                        .Arms(kOnHip.upper, kOnHip.fore)
                        .Leg(kLeft, -112)
                        .Foot(kLeft, -8)
                        .Done(),
                    PoseBuilder(rig)
                        .Lean(-3)
                        .Tilt(5)
                        .Arm(kRight, kOnHip.upper, kOnHip.fore)
                        .ArmW(kLeft, 120, 118)
                        .Leg(kLeft, -80)
                        .Leg(kRight, -79)
                        .Done());
}

Animation PoseThink(const Rig& rig) {
    // World angles let the arms do different things: the left forearm lies almost level at 2
    // degrees, while the right one stands nearly upright at 82.
    return HeldPose(PoseBuilder(rig).Tilt(6).ArmW(kLeft, -80, 2).ArmW(kRight, -157, 82).Done(),
                    PoseBuilder(rig)
                        .Tilt(-8)
                        .Arm(kLeft, kHangUpper + 3, kHangFore + 5)
                        .Arm(kRight, kOnCheek.upper, kOnCheek.fore)
                        .Done(),
                    PoseBuilder(rig)
                        .Tilt(3)
                        .Arm(kLeft, kOnHip.upper, kOnHip.fore)
                        .Arm(kRight, 128, 96)
                        .Mouth("mouth_open")
                        .Done());
}

Animation PoseBallet(const Rig& rig) {
    // The first two poses lean, tilt and sway in opposite directions and lift opposite legs, each
    // 38 degrees out from straight down. The last one brings her back down with a slight squash.
    return HeldPose(PoseBuilder(rig)
                        .Lean(4)
                        .Tilt(5)
                        .Hair(-1)
                        .Arms(170, 160)
                        .Hand(kLeft, "open")
                        .Hand(kRight, "open")
                        .Leg(kRight, -128)
                        .Foot(kRight, 14)
                        .Flare(0.4)
                        .Done(),
                    PoseBuilder(rig)
                        .Lean(-4)
                        .Tilt(-5)
                        .Hair(1)
                        .Arms(112, 96)
                        .Leg(kLeft, -128)
                        .Foot(kLeft, -14)
                        .Flare(0.4)
                        .Beam()
                        .Done(),
                    PoseBuilder(rig).Squash(1.02, 0.97).Tilt(7).Arms(-128, -118).Leg(kLeft, -80).Done());
}

}  // namespace

// Builds every animation anew on each call; the rig is read only while the poses are made.
std::map<std::string, Animation> CharacterAnimations(const Rig& rig) {
    // Names must stay unique: a map built from a list keeps just one entry for a repeated key and
    // drops the other without an error.
    return {
        {"idle", Idle(rig)},
        {"pose1", Wave(rig)},
        {"pose2", HandsOnHips(rig)},
        {"pose3", Jump(rig)},
        {"pose4", Cheer(rig)},
        {"pose5", TiltPose(rig)},
        {"pose_stand", PoseStand(rig)},
        {"pose_peace", PosePeace(rig)},
        {"pose_heart", PoseHeart(rig)},
        {"pose_shy", PoseShy(rig)},
        {"pose_model", PoseModel(rig)},
        {"pose_think", PoseThink(rig)},
        {"pose_ballet", PoseBallet(rig)},
    };
}

std::map<std::string, Animation> TitleAnimations(const Rig& rig) {
    // A happy sway with a wave at its height, three seconds round.
    auto sway = [&](double s, double fore) {
        // The head tilts against the torso, 4 degrees for every 2.5 of lean. Lean comes before the
        // arms, so the waving arm and the hand on the hip keep their world angles while the body
        // sways.
        return PoseBuilder(rig)
            .Lean(2.5 * s)
            .Tilt(-4 * s)
            .Hair(s)
            .Breath(0.5)
            .Arm(kLeft, kOnHip.upper, kOnHip.fore)
            .Arm(kRight, 160, fore)
            .Hand(kRight, "open")
            .Done();
    };
    // Starts and ends on the same pose, with s running -1, 0, 1, 0, -1, so the sway joins up when
    // repeated.
    Animation idle02 = AnimationFromPoses({{0, sway(-1, 106)},
                                           {0.75, sway(0, 86)},
                                           {1.5, sway(1, 110)},
                                           {2.25, sway(0, 88)},
                                           {3.0, sway(-1, 106)}});
    idle02.attachments["eye"] = {{0, "eye"}, {2.4, "eye_closed"}, {2.53, "eye"}};
    // The title set carries the same idle as CharacterAnimations, built by the same function.
    return {{"idle_02", idle02}, {"idle", Idle(rig)}};
}

}  // namespace contentgen::character
