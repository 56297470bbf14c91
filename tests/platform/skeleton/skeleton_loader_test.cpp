/*
 * Feeds JSON to the skeleton loader and checks both outcomes: a full document whose values must
 * land in the right fields of SkeletonData, and a table of broken documents that must each give no
 * data and one exact message. The broken ones are built by small helpers that splice a single
 * fault into a minimal valid skeleton, and one parameterised test runs them. Sprites come from a
 * callback given to the loader, so no pictures are needed. The last two tests go through
 * LoadSkeletonFile, with a path that doesn't exist and with the demo character when its pack is
 * present.
 */
#include "platform/skeleton/skeleton_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/skeleton/skeleton.h"
#include "skeleton_test_support.h"

namespace skeleton {
namespace {

using testing::FakeSprites;

// Loads one document that uses each top-level section. "animations" stands before "bones" on
// purpose or not, the loader must cope: "wave" names the bone "arm" before the text has defined
// it, so sections can't simply be resolved in the order they are written.
TEST(SkeletonLoaderTest, ReadsEveryPartOfTheFormat) {
    const char* json = R"({
        "skeleton": {"name": "doll", "author": "anyone"},
        "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 20,
                                                   "curve": [0.25, 0.1, 0.25, 1]}]}}}},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 3, "y": -4, "rotation": 15,
                   "scaleX": 1.5, "scaleY": 0.5, "length": 40}],
        "slots": [{"name": "sleeve", "bone": "arm", "color": "#80FF0040", "attachment": "sleeve"},
                  {"name": "patch", "bone": "arm", "color": "#f0f"}],
        "skins": [{"name": "default", "attachments": {
            "sleeve": {"sleeve": {"path": "Skeletons/doll/sleeve", "x": 1, "y": 2, "rotation": 3, "scaleX": 4,
                                  "scaleY": 5, "width": 6, "height": 7}},
            "patch": {"patch": {"type": "mesh", "width": 10, "height": 10, "uvs": [0,0, 1,0, 0,1],
                                "vertices": [0,0, 10,0, 0,-10], "triangles": [0,1,2]}}}}],
        "mix": {"default": 0.15, "pairs": [{"from": "wave", "to": "wave", "duration": 0.3}]}})";
    // Records the paths the loader asks for, in order. The callback answers null for "patch" to
    // show that a missing sprite doesn't fail the load.
    std::vector<std::string> asked;
    LoadResult r = LoadSkeletonData(json, "doll.json", [&](std::string_view path) -> render::SpriteHandle {
        asked.emplace_back(path);
        return path == "patch" ? nullptr : testing::FakeSprite({0, 0, 6, 7});
    });
    // The result tests as true when loading succeeded; the error text is printed otherwise. ASSERT
    // stops here, since the code below dereferences r.data.
    ASSERT_TRUE(r) << r.error;
    const SkeletonData& d = *r.data;
    EXPECT_EQ(d.name, "doll");
    ASSERT_EQ(d.bones.size(), 2u);
    const BoneData& arm = d.bones[1];
    // Parents are stored as indices into the bones array, so "root" becomes 0.
    EXPECT_EQ(arm.parent, 0);
    // The values all differ, so two fields swapped by the loader would show up. Comparing vectors
    // checks the six in one go and prints both lists on failure.
    EXPECT_EQ((std::vector<float>{arm.x, arm.y, arm.rotation, arm.scaleX, arm.scaleY, arm.length}),
              (std::vector<float>{3, -4, 15, 1.5f, 0.5f, 40}));
    // Digits are read in pairs with alpha last: 80 is 128, FF is 255, 00 is 0 and 40 is 64, each
    // divided by 255.
    EXPECT_EQ(d.slots[0].color, (engine::Color{128 / 255.f, 1, 0, 64 / 255.f}));
    // In the short form each digit is doubled, so "#f0f" means ff, 00, ff; without an alpha digit
    // the colour is opaque.
    EXPECT_EQ(d.slots[1].color, (engine::Color{1, 0, 1, 1}));
    // A slot may leave out its attachment; that is kept as an empty name.
    EXPECT_EQ(d.slots[1].attachmentName, "");
    ASSERT_TRUE(d.defaultSkin);
    // The cast gives null both for a missing attachment and for one of another type, so the ASSERT
    // after it covers the two cases. An attachment without a "type", like this one, is a region.
    const auto* sleeve = dynamic_cast<const RegionAttachment*>(d.defaultSkin->GetAttachment(0, "sleeve"));
    ASSERT_TRUE(sleeve);
    EXPECT_EQ(sleeve->path, "Skeletons/doll/sleeve");
    EXPECT_EQ((std::vector<float>{sleeve->x, sleeve->y, sleeve->rotation, sleeve->scaleX, sleeve->scaleY,
                                  sleeve->width, sleeve->height}),
              (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
    const auto* patch = dynamic_cast<const MeshAttachment*>(d.defaultSkin->GetAttachment(1, "patch"));
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->path, "patch");  // the path defaults to the attachment name
    // The attachment is still built when its sprite is missing; it just has no sprite, and its
    // path is reported in missingSprites below.
    EXPECT_EQ(patch->sprite, nullptr);
    EXPECT_EQ(patch->geometry->triangles, (std::vector<int>{0, 1, 2}));
    // The flat number list is read as x, y pairs, so the third vertex is the fifth and sixth
    // numbers, 0 and -10.
    EXPECT_EQ(patch->geometry->vertices[2], (engine::Vec2{0, -10}));
    EXPECT_EQ(r.missingSprites, (std::vector<std::string>{"patch"}));
    // One request per attachment, in the order they are written, with the path and not the
    // attachment name when the two differ.
    EXPECT_EQ(asked, (std::vector<std::string>{"Skeletons/doll/sleeve", "patch"}));

    const Animation* wave = d.FindAnimation("wave");
    ASSERT_TRUE(wave);
    // The length isn't written in the file: it comes from the last key's time.
    EXPECT_FLOAT_EQ(wave->duration, 0.5f);
    // Curves are stored by key index. The curve is written on the second key, so it is found at 1.
    EXPECT_EQ(wave->bones[0].keys.curves[1].kind, Curve::Kind::Bezier);
    EXPECT_FLOAT_EQ(d.defaultMix, 0.15f);
    // The pair's own duration wins over the default of 0.15.
    EXPECT_FLOAT_EQ(d.MixDuration(wave, wave), 0.3f);
}

// One row of the table: a label, the document to load and the complete error expected. The label
// also becomes part of the test's name, so it has to stay unique after the name generator has
// replaced its punctuation.
struct BrokenCase {
    const char* what;
    std::string json;
    std::string message;
};

// A minimal valid skeleton with one thing spliced in.
std::string With(const std::string& bones, const std::string& rest = "") {
    // `bones` continues an array that already has two entries, so it must start with a comma, and
    // a bone added there is reported as bones[2]. `rest` follows the closed array and must start
    // with a comma too. With both empty the result is a valid skeleton.
    return R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root"})" + bones + "]" + rest + "}";
}
// One slot on the "arm" bone, for skins and animations to refer to. Skin and Anim put it in front
// of their own text, so a case that uses either must not add it again, or "slots" would appear
// twice.
const std::string kSlots = R"(, "slots": [{"name": "sleeve", "bone": "arm", "attachment": "sleeve"}])";
std::string Skin(const std::string& attachment) {
    // Wraps one attachment object in the skin "default". The first "sleeve" is the slot and the
    // second the attachment's name, which is why the messages speak of
    // skins[0].attachments.sleeve.sleeve.
    return kSlots + R"(, "skins": [{"name": "default", "attachments": {"sleeve": {"sleeve": )" + attachment +
           "}}}]";
}
// Makes `body` the whole of the animation "idle", so messages for these cases start at
// animations.idle. Like Skin, the result is meant for With's `rest`.
std::string Anim(const std::string& body) { return kSlots + R"(, "animations": {"idle": )" + body + "}"; }

// gtest finds this overload through the argument's namespace and prints the label with a failing
// case, instead of a dump of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

// Runs once per row of the table. The messages are compared whole, path and wording included, so
// rewording an error in the loader means changing its rows too.
TEST_P(BrokenFileTest, NamesThePathAndWhatWasExpected) {
    const BrokenCase& c = GetParam();
    // "character.json" is just the name put in front of messages here; the document itself is the
    // text passed first, and no file is opened.
    LoadResult r = LoadSkeletonData(c.json, "character.json", FakeSprites());
    // A failed load hands back no data at all, not a skeleton read up to the fault.
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, c.message);
}

// Deliberately left open after a comma: the case adds "triangles" or another key and the closing
// brace. It has three vertices, so 0 to 2 are the valid indices. Cases about the uvs or vertices
// themselves write out the full mesh instead.
const char* const kMesh3 =
    R"({"type": "mesh", "width": 1, "height": 1, "uvs": [0,0, 1,0, 0,1], "vertices": [0,0, 1,0, 0,1], )";

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFileTest,
    ::testing::Values(
        BrokenCase{"not json", "{\"bones\": [\n  {\"name\": \"root\"}\n  {\"name\": \"x\"}]}",
                   "character.json: line 3, column 3: not valid JSON (unexpected '{'; expected ']')"},
        BrokenCase{"empty file", "",
                   "character.json: line 1, column 1: not valid JSON (unexpected end of input; expected '[', "
                   "'{', or a literal)"},
        BrokenCase{"top level not an object", "[1, 2]", "character.json: expected an object"},
        BrokenCase{"no bones", R"({"slots": []})",
                   "character.json: missing \"bones\"; a skeleton needs at least one bone"},
        BrokenCase{"unknown top key", R"({"bones": [{"name": "root"}], "bone": []})",
                   "character.json: bone: unknown key; a skeleton file has skeleton, bones, slots, skins, "
                   "animations, mix"},
        BrokenCase{"bones not an array", R"({"bones": {}})", "character.json: bones: expected an array"},
        BrokenCase{"bone without name", With(R"(, {"x": 1})"), "character.json: bones[2]: missing \"name\""},
        BrokenCase{"bone name a number", With(R"(, {"name": 3})"),
                   "character.json: bones[2].name: expected text"},
        BrokenCase{"duplicate bone", With(R"(, {"name": "arm"})"),
                   "character.json: bones[2].name: another bone is already named \"arm\""},
        BrokenCase{"typo in a bone key", With(R"(, {"name": "leg", "rotaton": 4})"),
                   "character.json: bones[2].rotaton: unknown key; a bone has name, parent, x, y, rotation, "
                   "scaleX, scaleY, length"},
        BrokenCase{"key twice", With(R"(, {"name": "leg", "x": 1, "x": 2})"),
                   "character.json: bones[2].x: given twice"},
        BrokenCase{"x as text", With(R"(, {"name": "leg", "x": "12"})"),
                   "character.json: bones[2].x: expected a number"},
        BrokenCase{"unknown parent", With(R"(, {"name": "leg", "parent": "hip"})"),
                   "character.json: bones[2].parent: no bone named \"hip\" before this one; parents must "
                   "come before their children"},
        BrokenCase{
            "parent after child",
            R"({"bones": [{"name": "root"}, {"name": "hand", "parent": "arm"}, {"name": "arm", "parent": "root"}]})",
            "character.json: bones[1].parent: no bone named \"arm\" before this one; parents must come "
            "before their children"},
        BrokenCase{"negative length", With(R"(, {"name": "leg", "length": -1})"),
                   "character.json: bones[2].length: -1 is too small; expected a number of at least 0"},
        BrokenCase{"slot on unknown bone", With("", R"(, "slots": [{"name": "s", "bone": "arm_L"}])"),
                   "character.json: slots[0].bone: no bone named \"arm_L\""},
        BrokenCase{"slot without bone", With("", R"(, "slots": [{"name": "s"}])"),
                   "character.json: slots[0]: missing \"bone\""},
        BrokenCase{"bad colour", With("", R"(, "slots": [{"name": "s", "bone": "arm", "color": "#12345"}])"),
                   "character.json: slots[0].color: \"#12345\" is not a colour; expected \"#RRGGBBAA\", "
                   "\"#RRGGBB\", \"#RGBA\" or \"#RGB\""},
        BrokenCase{"colour not hex",
                   With("", R"(, "slots": [{"name": "s", "bone": "arm", "color": "#GG0000"}])"),
                   "character.json: slots[0].color: \"#GG0000\" is not a colour; expected \"#RRGGBBAA\", "
                   "\"#RRGGBB\", \"#RGBA\" or \"#RGB\""},
        BrokenCase{"skin for unknown slot",
                   With("", kSlots + R"(, "skins": [{"name": "default", "attachments": {"cape": {}}}])"),
                   "character.json: skins[0].attachments.cape: no slot named \"cape\""},
        BrokenCase{"duplicate skin", With("", R"(, "skins": [{"name": "a"}, {"name": "a"}])"),
                   "character.json: skins[1].name: another skin is already named \"a\""},
        BrokenCase{"unknown attachment type", With("", Skin(R"({"type": "clip"})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.type: unknown attachment type "
                   "\"clip\"; expected \"region\" or \"mesh\""},
        BrokenCase{
            "region path climbing out of the pack",
            With("", Skin(R"({"path": "../../outside/evil", "width": 3, "height": 3})")),
            "character.json: skins[0].attachments.sleeve.sleeve.path: path \"../../outside/evil\" has a "
            "\"..\" part; expected a path inside the pack"},
        BrokenCase{
            "region path climbing out midway",
            With("", Skin(R"({"path": "Sprites/../../evil", "width": 3, "height": 3})")),
            "character.json: skins[0].attachments.sleeve.sleeve.path: path \"Sprites/../../evil\" has a "
            "\"..\" part; expected a path inside the pack"},
        BrokenCase{
            "absolute region path", With("", Skin(R"({"path": "/etc/evil", "width": 3, "height": 3})")),
            "character.json: skins[0].attachments.sleeve.sleeve.path: path \"/etc/evil\" is an absolute "
            "path; expected a path inside the pack"},
        BrokenCase{"mesh path with a backslash",
                   With("", Skin(std::string(kMesh3) + R"("triangles": [0, 1, 2], "path": "..\\evil"})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.path: path \"..\\evil\" holds a '\\' "
                   "(folders are separated by '/'); expected a path inside the pack"},
        BrokenCase{
            "attachment name climbing out, taken as its path",
            With("", kSlots + R"(, "skins": [{"name": "default", "attachments": {"sleeve": {"../evil": )"
                              R"({"width": 3, "height": 3}}}}])"),
            "character.json: skins[0].attachments.sleeve.../evil: the attachment's name, its sprite path, "
            "\"../evil\" has a \"..\" part; expected a path inside the pack"},
        BrokenCase{"region without width", With("", Skin(R"({"height": 3})")),
                   "character.json: skins[0].attachments.sleeve.sleeve: missing \"width\""},
        BrokenCase{"region of zero height", With("", Skin(R"({"width": 3, "height": 0})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.height: 0 is too small; expected a "
                   "number above 0"},
        BrokenCase{"mesh key on a region", With("", Skin(R"({"width": 3, "height": 3, "uvs": []})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.uvs: unknown key; a region attachment "
                   "has type, path, x, y, rotation, scaleX, scaleY, width, height"},
        BrokenCase{"triangle index out of range",
                   With("", Skin(std::string(kMesh3) + R"("triangles": [0, 1, 3]})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.triangles[2]: vertex index 3 is out "
                   "of range; the mesh has 3 vertices"},
        BrokenCase{"triangle index not whole",
                   With("", Skin(std::string(kMesh3) + R"("triangles": [0, 1.5, 2]})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.triangles[1]: expected a whole number "
                   "(a vertex index)"},
        BrokenCase{"triangles not in threes", With("", Skin(std::string(kMesh3) + R"("triangles": [0, 1]})")),
                   "character.json: skins[0].attachments.sleeve.sleeve.triangles: has 2 indices; expected a "
                   "non-zero multiple of 3"},
        BrokenCase{
            "uvs and vertices differ",
            With(
                "",
                Skin(
                    R"({"type": "mesh", "width": 1, "height": 1, "uvs": [0,0, 1,0], "vertices": [0,0, 1,0, 0,1], "triangles": [0,1,2]})")),
            "character.json: skins[0].attachments.sleeve.sleeve.uvs: has 4 numbers but vertices has 6; "
            "expected one u, v pair per vertex"},
        BrokenCase{
            "odd vertex count",
            With(
                "",
                Skin(
                    R"({"type": "mesh", "width": 1, "height": 1, "uvs": [0,0, 1,0, 0,1], "vertices": [0,0, 1,0, 0], "triangles": [0,1,2]})")),
            "character.json: skins[0].attachments.sleeve.sleeve.vertices: has 5 numbers; expected x, y "
            "pairs"},
        BrokenCase{
            "uv outside the picture",
            With(
                "",
                Skin(
                    R"({"type": "mesh", "width": 1, "height": 1, "uvs": [0,0, 1.5,0, 0,1], "vertices": [0,0, 1,0, 0,1], "triangles": [0,1,2]})")),
            "character.json: skins[0].attachments.sleeve.sleeve.uvs[2]: expected a number from 0 to 1"},
        BrokenCase{"mesh without triangles", With("", Skin(std::string(kMesh3) + R"("path": "p"})")),
                   "character.json: skins[0].attachments.sleeve.sleeve: missing \"triangles\""},
        BrokenCase{"animation of unknown bone", With("", Anim(R"({"bones": {"leg": {}}})")),
                   "character.json: animations.idle.bones.leg: no bone named \"leg\""},
        BrokenCase{"animation of unknown slot", With("", Anim(R"({"slots": {"cape": {}}})")),
                   "character.json: animations.idle.slots.cape: no slot named \"cape\""},
        BrokenCase{"unknown timeline", With("", Anim(R"({"bones": {"arm": {"shear": []}}})")),
                   "character.json: animations.idle.bones.arm.shear: unknown key; a bone's timelines has "
                   "rotate, translate, scale"},
        BrokenCase{
            "time not ascending",
            With("", Anim(R"({"bones": {"arm": {"rotate": [{"time": 0}, {"time": 0.5}, {"time": 0.5}]}}})")),
            "character.json: animations.idle.bones.arm.rotate[2].time: 0.5 is not after the previous key's "
            "time 0.5; key times must ascend"},
        BrokenCase{"second key without time",
                   With("", Anim(R"({"bones": {"arm": {"translate": [{"time": 0}, {"x": 1}]}}})")),
                   "character.json: animations.idle.bones.arm.translate[1]: missing \"time\"; key times must "
                   "ascend"},
        BrokenCase{"negative time", With("", Anim(R"({"bones": {"arm": {"scale": [{"time": -1}]}}})")),
                   "character.json: animations.idle.bones.arm.scale[0].time: -1 is too small; expected a "
                   "number of at least 0"},
        BrokenCase{"empty timeline", With("", Anim(R"({"bones": {"arm": {"rotate": []}}})")),
                   "character.json: animations.idle.bones.arm.rotate: expected at least one key"},
        BrokenCase{"unknown curve",
                   With("", Anim(R"({"bones": {"arm": {"rotate": [{"time": 0, "curve": "smooth"}]}}})")),
                   "character.json: animations.idle.bones.arm.rotate[0].curve: unknown curve \"smooth\"; "
                   "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]"},
        BrokenCase{
            "bezier time outside 0..1",
            With("", Anim(R"({"bones": {"arm": {"rotate": [{"time": 0, "curve": [0.5, 0, 1.5, 1]}]}}})")),
            "character.json: animations.idle.bones.arm.rotate[0].curve[2]: a control point's time must lie "
            "from 0 to 1, got 1.5"},
        BrokenCase{"bezier of three numbers",
                   With("", Anim(R"({"bones": {"arm": {"rotate": [{"time": 0, "curve": [0, 0, 1]}]}}})")),
                   "character.json: animations.idle.bones.arm.rotate[0].curve: expected \"linear\", "
                   "\"stepped\" or [cx1, cy1, cx2, cy2]"},
        BrokenCase{"attachment key without name",
                   With("", Anim(R"({"slots": {"sleeve": {"attachment": [{"time": 0}]}}})")),
                   "character.json: animations.idle.slots.sleeve.attachment[0]: missing \"name\" (use null "
                   "for no attachment)"},
        BrokenCase{"colour key with bad colour",
                   With("", Anim(R"({"slots": {"sleeve": {"color": [{"time": 0, "color": "red"}]}}})")),
                   "character.json: animations.idle.slots.sleeve.color[0].color: \"red\" is not a colour; "
                   "expected \"#RRGGBBAA\", \"#RRGGBB\", \"#RGBA\" or \"#RGB\""},
        BrokenCase{"mix of unknown animation",
                   With("", R"(, "mix": {"pairs": [{"from": "idle", "to": "run", "duration": 1}]})"),
                   "character.json: mix.pairs[0].from: no animation named \"idle\""},
        BrokenCase{"negative mix", With("", R"(, "mix": {"default": -0.1})"),
                   "character.json: mix.default: -0.1 is too small; expected a number of at least 0"},
        BrokenCase{"huge number", With(R"(, {"name": "leg", "x": 1e39})"),
                   "character.json: bones[2].x: the number is out of range"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // gtest accepts only letters, digits and underscores in these names and requires them to
        // be unique. Other characters become underscores, so "bezier time outside 0..1" turns into
        // bezier_time_outside_0__1, and two labels that differ only in punctuation would clash.
        std::string name;
        // The cast in the loop matters where char is signed: std::isalnum is undefined for
        // negative values other than EOF.
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Covers the step before parsing: a file that can't be opened is reported through the same
// LoadResult as a bad document, with its path first.
TEST(SkeletonLoaderTest, MissingFileIsAnErrorNamingIt) {
    LoadResult r = LoadSkeletonFile("/nonexistent/character.json", FakeSprites());
    EXPECT_FALSE(r.data);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(r.error.rfind("/nonexistent/character.json: cannot open", 0), 0u) << r.error;
}

// The content generator's character, when the pack has been drawn: it must load and pose.
TEST(SkeletonLoaderTest, DemoCharacterLoadsAndPoses) {
    // DRESSUP_ASSETS_DIR has to be defined by the build as a string; the path is put together from
    // it at run time.
    const std::string path = std::string(DRESSUP_ASSETS_DIR) + "/Skeletons/character.json";
    // The pack is generated, so a checkout without it skips this test and doesn't fail.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no demo pack at " << path;
    LoadResult r = LoadSkeletonFile(path, FakeSprites());
    ASSERT_TRUE(r) << r.error;
    Skeleton sk(r.data);
    // No skin is set here, so the attachments counted below have to come from what the skeleton
    // starts with.
    sk.SetSlotsToSetupPose();
    int shown = 0;
    // Each comparison adds 0 or 1, which counts the slots that hold an attachment. The check asks
    // for at least one, so the artwork can change without touching the test.
    for (const Slot& s : sk.Slots()) shown += s.attachment != nullptr;
    EXPECT_GT(shown, 0);
    EXPECT_TRUE(r.data->FindAnimation("idle"));
}

}  // namespace
}  // namespace skeleton
