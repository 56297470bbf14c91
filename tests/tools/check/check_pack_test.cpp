/*
 * These tests drive the pack checker from the outside: a complete pack is described in memory,
 * damaged in a known way, written to a scratch folder and passed to check::CheckPack, and the
 * texts it reports are compared with the expected ones. SoundPack builds the flawless description
 * from the category table, and Check writes it out and sorts the findings into errors and notes.
 * The table of broken cases pins exact messages in order. Tests that need more than a set of
 * files, such as folders, an archive or a second root, write the pack first and then alter the
 * disk before they call the checker themselves. The last group checks the colour difference
 * formula and the notes about skin tones that rest on it.
 */
#include "check/check_pack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "check/colour_difference.h"
#include "support/sprite_files.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The smallest pack that keeps every rule: one item per category, one part per category except the
// shirt (3 parts), pants and shoes (2), 1x1 pictures. Cases break one thing of it before it is
// written out.
struct MiniPack {
    // Kept apart from the rows so that a case can add a column: it appends to this header and to
    // each row.
    std::string codeHeader = "id,name,slot,numberofslots";
    std::vector<std::string> codeRows;         // Code.csv without its header, row k = category k
    // Keys here carry their extension, unlike the picture sets below. Write puts these files down
    // before the pictures, so a case that supplies its own bytes for a picture must also erase the
    // name from tex or png, or the good picture is written to the same path afterwards.
    std::map<std::string, std::string> files;  // other files by pack path: tables, skeletons, sounds
    Json character;                            // Skeletons/character.json
    // Names have no extension. The set a name is in decides whether it is written as .tex or as
    // .png, so an erase from the other set changes nothing and leaves the pack whole.
    std::set<std::string> tex, png;            // pictures by resource path
    // Pictures written fully opaque; the others are translucent, so that no 1x1 item picture reads
    // as a drawing cut off at its border.
    std::set<std::string> opaque;

    // Looks a slot up by its own name, not by its setup attachment, so it still finds a slot whose
    // attachment a case has changed. The result refers into character, so edits change the pack.
    // The throw makes a misspelt name fail the test instead of leaving the pack unbroken.
    Json& Slot(const std::string& name) {
        for (Json& s : character["slots"])
            if (s["name"] == name) return s;
        throw std::runtime_error("no slot " + name);
    }
    // Relies on SoundPack placing the "template" skin first. The object maps slot name to
    // attachment name to region, and both names are the same in this pack.
    Json& TemplateAttachments() { return character["skins"][0]["attachments"]; }

    // Leaves the description unchanged, so one pack can be written to several roots. The order
    // counts: tables and other files first, then pictures, then whichever fonts are still lacking.
    void Write(const fs::path& root) const {
        std::string code = codeHeader + "\n";
        for (const std::string& row : codeRows) code += row + "\n";
        enginetest::WriteBytes(root / "Catalogue/Code.csv", code);
        enginetest::WriteBytes(root / "Skeletons/character.json", character.dump(1));
        for (const auto& [path, bytes] : files) enginetest::WriteBytes(root / path, bytes);
        auto colour = [&](const std::string& p) -> enginetest::Rgba {
            return {255, 255, 255, uint8_t(opaque.count(p) ? 255 : 100)};
        };
        // Each picture is a single pixel, which is its own border. That is why the alpha chosen
        // above decides whether it counts as a drawing that is cut off.
        for (const std::string& p : tex) enginetest::WriteSolidTex(root, p, 1, 1, colour(p), 0.5f, 0.5f);
        for (const std::string& p : png) enginetest::WriteSolidPng(root, p, 1, 1, colour(p));
        // Real faces, so that the glyphs of the texts can be looked up.
        std::filesystem::create_directories(root / "Fonts");
        // These come from the system's font folder, and copy_file throws if one is not installed.
        // A pack that holds both names in files never reaches the copy.
        for (const char* font : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
            const std::filesystem::path name = std::filesystem::path(font).filename();
            // Without this test the copy would replace font bytes that a case has put in files,
            // and a deliberately broken font would turn into a good one.
            if (!files.count("Fonts/" + name.string()))
                std::filesystem::copy_file(font, root / "Fonts" / name,
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }
};

// Category: code, Code row (name, parts).
struct Category {
    // Always a multiple of 1000 here. Items count up from it, so Brow, code 2000, owns the ids
    // 2001 to 2999, and the code itself numbers the bare look, as in Sprites/9000.
    int code;
    std::string name;
    // Each name serves as slot name, setup attachment and cell entry in Code.csv. The position,
    // counted from 1, is the suffix of the part's sprite: shirt_arm is part 2, so item 10001 draws
    // it from Sprites/10001_2. An empty list means the category has no slot on the character.
    std::vector<std::string> parts;
};

const std::vector<Category> kCategories = {
    {0, "Reserved", {}},
    {1000, "Body", {"head", "arm"}},
    {2000, "Brow", {"brow"}},
    {3000, "Eye", {"eye"}},
    {4000, "Mouth", {"mouth"}},
    {5000, "Faceacc", {"faceacc"}},
    {6000, "Faceacc2", {"faceacc2"}},
    {7000, "Banghair", {"banghair"}},
    {8000, "Backhair", {"backhair"}},
    {9000, "Sidehair", {"sidehair"}},
    {10000, "Shirt", {"shirt", "shirt_arm", "shirt_collar"}},
    {11000, "Outer", {"outer"}},
    {12000, "Skirt", {"skirt"}},
    {13000, "Pants", {"pants", "pants_leg"}},
    {14000, "Socks", {"socks"}},
    {15000, "Shoes", {"shoes_L", "shoes_R"}},
    {16000, "Neckacc1", {"neckacc1"}},
    {17000, "Neckacc2", {"neckacc2"}},
    {18000, "Earrings", {"earrings"}},
    {19000, "Bag", {"bag"}},
    {20000, "Hairacc", {"hairacc"}},
    {21000, "Glasses", {"glasses"}},
    {22000, "Pet", {}},
    {23000, "Background", {}},
    {24000, "Pose", {}},
};

// Builds the parts cell of a Code row, for example "shoes_L|shoes_R". An empty list gives an empty
// cell, so Pet becomes "22000,Pet,,0".
std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : "|") + n;
    return s;
}

// Every attachment of the mini skeleton shows this one picture, so a single texture satisfies them
// all, and erasing it gives one error rather than one per slot.
Json Region() { return {{"path", "Skeletons/mini/blank"}, {"width", 10}, {"height", 10}}; }

// A one-bone skeleton that turns through `animations`, each a second long.
Json Animated(std::initializer_list<const char*> animations) {
    // Json::array settles that the list is an array; left to itself the library judges by the
    // braces and takes a list of pairs that begin with a string for an object. Json::object
    // likewise keeps "animations" an object rather than null when no names are given.
    Json j = {{"bones", Json::array({{{"name", "root"}}})}, {"animations", Json::object()}};
    // The last key at time 1 sets the length to one second. At 30 frames per second the valid
    // frames are thus 0 to 30, which the Pose frame case depends on.
    for (const char* a : animations)
        j["animations"][a] = {
            {"bones",
             {{"root",
               {{"rotate", Json::array({{{"time", 0}, {"value", 0}}, {{"time", 1}, {"value", 5}}})}}}}}};
    return j;
}

// Builds a new pack on every call, so a test may damage its copy without touching another test.
// One pass over kCategories yields the Code rows, slots, item tables, icons and item sprites
// together, which keeps them in agreement; the fixed pictures, skeletons, sounds, fonts and texts
// follow.
MiniPack SoundPack() {
    MiniPack pack;
    pack.character = Animated({"idle", "pose1", "pose2", "pose3", "pose4", "pose5", "pose_hold"});
    // This reference is good only until another key is added to character: ordered_json keeps its
    // members in a vector, which may move when it grows. "skins" is therefore added after the last
    // use of slots.
    Json& slots = pack.character["slots"] = Json::array();
    Json templ = Json::object(), base = Json::object();
    // Adds a slot and its region in one step, with the same name for slot, setup attachment and
    // skin entry. Template slots go to the skin whose attachments get cloned for item sprites;
    // Body slots go to the default skin and carry a colour instead.
    auto addSlot = [&](const std::string& name, bool isTemplate) {
        slots.push_back({{"name", name}, {"bone", "root"}, {"attachment", name}});
        // The skin slots start in the colour of Body item 1.
        if (!isTemplate) slots.back()["color"] = "#F5D3C0FF";
        (isTemplate ? templ : base)[name][name] = Region();
    };
    pack.tex.insert("Skeletons/mini/blank");

    for (size_t k = 0; k < kCategories.size(); ++k) {
        const Category& c = kCategories[k];
        // For Shirt this gives "10000,Shirt,shirt|shirt_arm|shirt_collar,3". The count is derived
        // from the list, so the two agree until a case rewrites the row.
        pack.codeRows.push_back(std::to_string(c.code) + "," + c.name + "," + Join(c.parts) + "," +
                                std::to_string(c.parts.size()));
        // The Reserved row must exist in Code.csv, but it has no table, slots or pictures.
        if (k == 0) continue;
        // Slots are appended in table order, which fixes the indices seen in messages: head, arm,
        // brow, eye, mouth makes eye slots[3] and mouth slots[4]. Only Body, k = 1, is kept out of
        // the template skin.
        for (const std::string& part : c.parts) addSlot(part, k != 1);
        // Shirt has a layer slot for its first part alone, while Shoes and Neckacc2 have one for
        // each part, such as shoes_R_Slot. This is why losing Sprites/10001_1 is an error and
        // losing Sprites/10001_2 only a note.
        if (c.name == "Shirt") addSlot("shirt_Slot", true);
        if (c.name == "Shoes" || c.name == "Neckacc2")
            for (const std::string& part : c.parts) addSlot(part + "_Slot", true);

        // One item per category, numbered just above the code: Faceacc, 5000, gets item 5001. Body
        // is the exception, with two tones.
        const int uid = c.code + 1;
        const std::string id = std::to_string(uid);
        std::string table = "id,adtype\n" + id + ",0\n";
        // The first tone must equal the setup colour given to the Body slots in addSlot, since the
        // checker compares the two.
        if (c.name == "Body") table = "id,adtype,color\n1001,0,#F5D3C0\n1002,0,#A9745A\n";
        // Frame 15 is half a second into the one-second pose_hold, well within its length.
        if (c.name == "Pose") table = "id,adtype,aniname,aniframe\n24001,0,pose_hold,15\n";
        pack.files["Catalogue/" + c.name + ".csv"] = table;
        // Body items are colours, not sprites, and share one icon that is added after the loop.
        // The jump has to come after the table is stored, or Body.csv would be left out.
        if (c.name == "Body") continue;

        pack.tex.insert("Sprites/Icon/icon_" + id);
        const bool hair = c.name == "Banghair" || c.name == "Backhair" || c.name == "Sidehair";
        // A hair item has one sprite per hair colour instead of one per part: Sprites/7001_1 to
        // Sprites/7001_8. The suffix is a colour here and a part number below.
        if (hair) {
            for (int colour = 1; colour <= 8; ++colour)
                pack.tex.insert("Sprites/" + id + "_" + std::to_string(colour));
        } else if (c.parts.size() >= 2) {
            // Suffixes start at 1, so Shoes item 15001 has Sprites/15001_1 and Sprites/15001_2.
            for (size_t p = 1; p <= c.parts.size(); ++p)
                pack.tex.insert("Sprites/" + id + "_" + std::to_string(p));
        } else if (c.name != "Pose") {
            // Categories with one part, and Pet and Background with none, use the plain name, such
            // as Sprites/23001. Pose has only its icon, because its item is an animation.
            pack.tex.insert("Sprites/" + id);
        }
    }
    // "template" has to stay first: TemplateAttachments takes skins[0], and expected messages name
    // that index.
    pack.character["skins"] = Json::array(
        {{{"name", "template"}, {"attachments", templ}}, {{"name", "default"}, {"attachments", base}}});
    // One icon stands for all Body items, so tone 1002 needs none of its own.
    pack.tex.insert("Sprites/Icon/icon_1001");
    // Bare looks and the shirt's layer-off sprite.
    for (const char* p : {"Sprites/9000", "Sprites/10000", "Sprites/10000_1", "Sprites/10000_2",
                          "Sprites/10000_3", "Sprites/13000_1", "Sprites/13000_2"})
        pack.tex.insert(p);
    // One entry for each category except Reserved, numbered by its index in kCategories, with a
    // picture for each of the two states: 48 in all.
    for (int n = 1; n <= 24; ++n)
        for (const char* state : {"off", "on"})
            pack.tex.insert("Sprites/UI/menu_" + std::string(state) + "_" + std::to_string(n));
    // These and the splash frames are the PNG pictures of the pack; the other pictures are .tex,
    // so the flawless pack exercises both formats.
    for (int n = 1; n <= 20; ++n)
        for (const char* state : {"off", "on"})
            pack.png.insert("Sprites/UI/slot_" + std::string(state) + "_" + std::to_string(n));
    // The two-digit form matters for the names: frame 7 is Sprites/Splash/07, and the last is 41.
    for (int f = 0; f < 42; ++f) {
        char name[32];
        std::snprintf(name, sizeof name, "Sprites/Splash/%02d", f);
        pack.png.insert(name);
    }
    for (const char* tool : {"btn_undo", "btn_redo", "btn_shuffle", "btn_shuffle_options", "btn_lock",
                             "btn_unlock", "menu_lock", "bin", "bin_open", "shuffle_panel"})
        pack.tex.insert("Sprites/UI/" + std::string(tool));

    // Each effect skeleton gets just the animation that is asked of it. They have no attachments
    // and so need no textures.
    pack.files["Skeletons/title.json"] = Animated({"idle_02"}).dump();
    pack.files["Skeletons/itemget.json"] = Animated({"effect"}).dump();
    pack.files["Skeletons/touch.json"] = Animated({"effect"}).dump();
    for (const char* clip :
         {"title_music", "ingame_music", "title_sfx", "item_get", "camera_shutter", "splash_logo"})
        pack.files["Audio/" + std::string(clip) + ".wav"] = enginetest::TinyWav();
    // The checker opens fonts as the game does, so the pack needs real ones.
    const std::string ttf = enginetest::ReadAll(std::string(DRESSUP_ASSETS_DIR) + "/Fonts/DejaVuSans.ttf");
    // Both names hold the same face. As they are in files, Write copies no system font, and bytes
    // a case puts under either name are the ones that get checked.
    pack.files["Fonts/DejaVuSans.ttf"] = ttf;
    pack.files["Fonts/DejaVuSans-Bold.ttf"] = ttf;
    pack.files["Locales/strings.csv"] = "key,en,id\nSave,Save,Simpan\n";
    return pack;
}

// The findings of one run split by kind, each list in the order of the report, so that errors and
// notes can be matched separately.
struct Checked {
    std::vector<std::string> errors, notes;
    std::string summary;
};

// Uses a new folder per call, so nothing from an earlier pack can stand in for a file that is
// lacking now.
Checked Check(const MiniPack& pack) {
    enginetest::ScratchDir dir;
    pack.Write(dir.path());
    Checked out;
    const check::Report report = check::CheckPack(dir.path(), &out.summary);
    for (const check::Finding& f : report.findings())
        (f.kind == check::Finding::Kind::Error ? out.errors : out.notes).push_back(f.text);
    // Ties the report's own error count to the list of findings, for every pack that passes
    // through here.
    EXPECT_EQ(report.errors(), int(out.errors.size()));
    return out;
}

TEST(CheckPack, SoundPackKeepsEveryRule) {
    // The baseline for the rest: because the untouched pack gives neither errors nor notes,
    // whatever a damaged copy reports comes from the damage.
    const Checked c = Check(SoundPack());
    EXPECT_THAT(c.errors, IsEmpty());
    EXPECT_THAT(c.notes, IsEmpty());
    EXPECT_THAT(c.summary, ::testing::EndsWith("skeletons, 25 tables: every rule holds"));
}

// A white PNG of w x h, as bytes.
std::string PngOf(int w, int h) {
    // Four bytes per pixel, all 255, so the picture is opaque to its edges. The factors are
    // widened before they are multiplied, so the product is not formed in int.
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4, 255);
    std::string out;
    stbi_write_png_to_func(
        [](void* to, void* data, int n) {
            // The library takes a plain function pointer, so the lambda captures nothing and the
            // string arrives through the context argument. Appending keeps the result right even
            // if the data comes in several pieces.
            static_cast<std::string*>(to)->append(static_cast<char*>(data), size_t(n));
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
}

// One way to damage the sound pack, with the full list of errors it must cause. An unexpected
// extra error fails the case just as a missing one does.
struct BrokenCase {
    const char* what;
    std::function<void(MiniPack&)> breakIt;
    std::vector<std::string> errors;  // every error the checker must give, in its order
};

// Cases are independent, as each starts from its own SoundPack. Where one change breaks two rules,
// both messages are listed.
const BrokenCase kBroken[] = {
    {"missing item sprite",
     [](MiniPack& p) { p.tex.erase("Sprites/5001"); },
     {"Sprites/5001: missing (Faceacc item 5001)"}},
    {"missing hair colour",
     [](MiniPack& p) { p.tex.erase("Sprites/7001_6"); },
     {"Sprites/7001_6: missing (Banghair item 7001 in hair colour 6)"}},
    {"missing part of a category without a stand-in",
     [](MiniPack& p) { p.tex.erase("Sprites/15001_2"); },
     {"Sprites/15001_2: missing (Shoes item 15001 part 2)"}},
    {"missing pants part and its bare part",
     [](MiniPack& p) {
         // With only this sprite gone the bare part would stand in and the result would be a note.
         // Removing the bare part too makes it an error, and the bare look is then reported in its
         // own right.
         p.tex.erase("Sprites/13001_2");
         p.tex.erase("Sprites/13000_2");
     },
     {"Sprites/13001_2: missing (Pants item 13001 part 2; no bare part Sprites/13000_2 to stand in either)",
      "Sprites/13000_2: missing (bare look of Pants, part 2)"}},
    {"missing shirt part 1: the layer slot has no stand-in",
     [](MiniPack& p) { p.tex.erase("Sprites/10001_1"); },
     {"Sprites/10001_1: missing (Shirt item 10001 part 1; Sprites/10000_1 stands in on the shirt itself, but "
      "its "
      "layer slot and its form under an outer show nothing)"}},
    {"missing bare look and layer-off sprite",
     [](MiniPack& p) {
         p.tex.erase("Sprites/9000");
         p.tex.erase("Sprites/10000");
     },
     {"Sprites/9000: missing (bare look of Sidehair)",
      "Sprites/10000: missing (the shirt's layer slot while its layer switch is off)"}},
    {"broken .tex is not rescued by a PNG",
     [](MiniPack& p) {
         // The good texture must leave the set, or Write would put it over the 13 bytes of text
         // below. The valid PNG of the same name does not help: the error is still about the .tex.
         p.tex.erase("Sprites/23001");
         p.files["Sprites/23001.tex"] = "not a texture";
         p.png.insert("Sprites/23001");
     },
     {"Sprites/23001.tex: texture file truncated: 13 bytes, the header alone is 32 (Background item 23001)"}},
    {"sprite larger than the game draws",
     [](MiniPack& p) {
         p.tex.erase("Sprites/23001");
         // One pixel wider than the limit of 4096. The picture is also opaque at its border, yet
         // the size is the only error expected.
         p.files["Sprites/23001.png"] = PngOf(4097, 1);
     },
     {"Sprites/23001.png: sprite is 4097 x 1, larger than the largest the game draws (4096 x 4096) "
      "(Background item 23001)"}},
    {"part name not a setup attachment",
     [](MiniPack& p) { p.Slot("brow")["attachment"] = "brows"; },
     {"Skeletons/character.json: no slot has the setup attachment \"brow\" (Brow part 1)"}},
    {"layer slot missing",
     [](MiniPack& p) { p.Slot("shirt_Slot")["attachment"] = "shirt_layer"; },
     {"Skeletons/character.json: no slot has the setup attachment \"shirt_Slot\" (layer slot of Shirt part "
      "1)"}},
    {"duplicate setup attachment",
     [](MiniPack& p) { p.Slot("eye")["attachment"] = "mouth"; },
     {"Skeletons/character.json: slots[3] \"eye\" and slots[4] \"mouth\" share the setup attachment "
      "\"mouth\" "
      "(Mouth part 1)",
      "Skeletons/character.json: no slot has the setup attachment \"eye\" (Eye part 1)"}},
    {"slot without setup attachment",
     [](MiniPack& p) { p.Slot("head")["attachment"] = nullptr; },
     {"Skeletons/character.json: slots[0] \"head\" has no setup attachment (the outfit composer finds slots "
      "by that "
      "name)"}},
    {"Body slot not in the skeleton",
     [](MiniPack& p) { p.codeRows[1] = "1000,Body,head|arm|tail,3"; },
     {"Skeletons/character.json: no slot named \"tail\" (a skin-coloured Body slot, Catalogue/Code.csv:3)"}},
    {"missing template attachment",
     [](MiniPack& p) { p.TemplateAttachments().erase("shoes_R_Slot"); },
     {"Skeletons/character.json: skin \"template\" has no attachment \"shoes_R_Slot\" in slot "
      "\"shoes_R_Slot\" (the "
      "template of layer slot of Shoes part 2)"}},
    {"no template skin",
     [](MiniPack& p) { p.character["skins"][0]["name"] = "templates"; },
     {"Skeletons/character.json: no skin \"template\" (the outfit composer clones its attachments with item "
      "sprites)"}},
    {"hair category with two parts",
     [](MiniPack& p) { p.codeRows[7] = "7000,Banghair,banghair|banghair_back,2"; },
     {"Catalogue/Code.csv:9: Banghair has 2 parts; a hair category has exactly one, drawn in the chosen hair "
      "colour",
      "Skeletons/character.json: no slot has the setup attachment \"banghair_back\" (Banghair part 2)"}},
    {"missing tap pose",
     [](MiniPack& p) { p.character["animations"].erase("pose3"); },
     {"Skeletons/character.json: no animation \"pose3\" (taps on the character play \"pose1\" to "
      "\"pose5\")"}},
    {"Pose row names a missing animation",
     [](MiniPack& p) {
         p.files["Catalogue/Pose.csv"] = "id,adtype,aniname,aniframe\n24001,0,pose_gone,15\n";
     },
     {"Catalogue/Pose.csv:2: aniname \"pose_gone\" is not an animation of Skeletons/character.json"}},
    {"Pose frame past the animation's end",
     [](MiniPack& p) {
         // Frame 30.5 is about 1.017 seconds at 30 frames per second, just past the one-second
         // animation; frame 30 would still be allowed.
         p.files["Catalogue/Pose.csv"] = "id,adtype,aniname,aniframe\n24001,0,pose_hold,30.5\n";
     },
     {"Catalogue/Pose.csv:2: aniframe 30.5 is past the end of \"pose_hold\" (it lasts 1 s: frames 0 to 30 at "
      "30 per "
      "second)"}},
    {"missing icon",
     [](MiniPack& p) { p.tex.erase("Sprites/Icon/icon_19001"); },
     {"Sprites/Icon/icon_19001: missing (the grid icon of Bag item 19001)"}},
    {"icon saved without its prefix",
     [](MiniPack& p) {
         p.tex.erase("Sprites/Icon/icon_1001");
         p.tex.insert("Sprites/Icon/1001");
     },
     {"Sprites/Icon/icon_1001: missing (the grid icon of every Body item; Sprites/Icon/1001 is there, but "
      "the grid "
      "asks for icon_1001)"}},
    {"missing menu and slot pictures",
     [](MiniPack& p) {
         p.tex.erase("Sprites/UI/menu_on_13");
         p.png.erase("Sprites/UI/slot_off_20");
     },
     {"Sprites/UI/menu_on_13: missing (the menu entry of Pants, selected)",
      "Sprites/UI/slot_off_20: missing (character slot 20)"}},
    {"missing stylist tool picture",
     [](MiniPack& p) { p.tex.erase("Sprites/UI/bin_open"); },
     {"Sprites/UI/bin_open: missing (a control of the dress-up screen's stylist tools)"}},
    {"missing splash frame",
     [](MiniPack& p) { p.png.erase("Sprites/Splash/07"); },
     {"Sprites/Splash/07: missing (splash logo frame 7 of 0 to 41)"}},
    {"broken catalogue line",
     [](MiniPack& p) { p.files["Catalogue/Brow.csv"] = "id,adtype\n2001,0\n3005,0\n"; },
     {"Catalogue/Brow.csv:3: id 3005 is not in category code 2000 (2001 to 2999)"}},
    {"character skeleton that does not load",
     [](MiniPack& p) { p.character["slots"][0]["bone"] = "hip"; },
     {"Skeletons/character.json: slots[0].bone: no bone named \"hip\""}},
    {"skeleton attachment without its texture",
     [](MiniPack& p) { p.tex.erase("Skeletons/mini/blank"); },
     {"Skeletons/mini/blank: missing (an attachment of Skeletons/character.json)"}},
    {"effect skeletons",
     [](MiniPack& p) {
         p.files["Skeletons/title.json"] = Animated({"idle"}).dump();
         p.files.erase("Skeletons/touch.json");
     },
     {"Skeletons/title.json: no animation \"idle_02\" (the title character plays it)",
      "Skeletons/touch.json: missing (the touch effect)"}},
    {"sounds, fonts and texts",
     [](MiniPack& p) {
         // The expected errors follow the checker's order, not the order of these edits: title_sfx
         // comes before item_get, and the Bold font before the regular one.
         p.files.erase("Audio/item_get.wav");
         p.files["Audio/title_sfx.wav"] = "ID3 mp3 data";
         // Right magic, nothing behind it: what a header-only check used to pass.
         p.files["Audio/camera_shutter.wav"] =
             std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0');
         p.files["Fonts/DejaVuSans-Bold.ttf"] = "<html>";
         // The explicit length 4 keeps the zero bytes. Built from the pointer alone, the string
         // would stop at the first zero and be empty.
         p.files["Fonts/DejaVuSans.ttf"] = std::string("\0\1\0\0", 4) + std::string(60, '\0');
         p.files["Locales/strings.csv"] = "key,fr\nSave,Enregistrer\n";
     },
     // Long messages are split over two literals.
     // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
     {"Audio/title_sfx.wav: not a WAV clip the game can play: Could not find RIFF or WAVE identifiers (not a "
      "Waveform file) (the sound the title screen starts with)",
      "Audio/item_get.wav: missing (the item-get sound)",
      "Audio/camera_shutter.wav: not a WAV clip the game can play: Missing data chunk in WAVE file (the "
      "photo shutter sound)",
      "Fonts/DejaVuSans-Bold.ttf: not a font the game can open: Couldn't load font file",
      "Fonts/DejaVuSans.ttf: not a font the game can open: Couldn't load font file",
      "Locales/strings.csv:1: no locale \"en\" in the header (the game ships at least English texts)"}},
    {"sprite cut off at its border",
     [](MiniPack& p) { p.opaque.insert("Sprites/20001"); },
     {"Sprites/20001.tex: opaque pixels on the picture's border (top 1, left 1): the "
      "drawing runs past its edge and is cut off there (Hairacc item 20001)"}},
    {"category below the minimum its Code row declares",
     [](MiniPack& p) {
         // The new column needs a cell in every row, so the commas are added before any value.
         // Brow becomes "2000,Brow,brow,1,3"; without its comma the 3 would join the part count
         // and read 13. Cells left blank set no minimum.
         p.codeHeader += ",minimum";
         for (std::string& row : p.codeRows) row += ",";
         p.codeRows[2] += "3";  // Brow: at least 3 items; the pack has one
         p.codeRows[3] += "1";  // Eye: at least 1, which it has
         p.codeRows[4] += "many";
     },
     {"Catalogue/Code.csv:4: Brow has 1 item(s), fewer than its minimum of 3 (Brow.csv)",
      "Catalogue/Code.csv:6: minimum \"many\" is not a whole number of items (0 or more)"}},
    {"skin slot colour not Body item 1's",
     [](MiniPack& p) { p.Slot("arm")["color"] = "#A9745AFF"; },
     {"Skeletons/character.json: slot \"arm\" has the setup colour #A9745A, not the colour of Body item 1001 "
      "(#F5D3C0, Catalogue/Body.csv: the composer starts from that skin tone)"}},
    {"text with a character no font has",
     [](MiniPack& p) { p.files["Locales/strings.csv"] = "key,en,ja\nSave,Save 1,保存 1\n"; },
     {"Locales/strings.csv:2: ja text of \"Save\" has \"保\" U+4FDD, \"存\" U+5B58, which no font in Fonts/ "
      "provides (shown as an empty box)"}},
    {"broken locale table",
     [](MiniPack& p) { p.files["Locales/strings.csv"] = "key,en\nSave,Save,extra\n"; },
     {"Locales/strings.csv:2: 3 cells; expected 2 (key and one per locale)"}},
    {"a text missing in one language",
     // Latin texts only: the mini pack's fonts have no Japanese, which is another rule's case.
     [](MiniPack& p) {
         // The blank cell keeps the number of cells right, so this row reaches the rule about
         // missing texts and not the one about the cell count.
         p.files["Locales/strings.csv"] = "key,en,id,fr\nSave,Save,Simpan,Sauver\nHome,Home,,Accueil\n";
     },
     {"Locales/strings.csv:3: \"Home\" has no text for locale \"id\" (every text needs one in each language "
      "of "
      "the table)"}},
};

TEST(CheckPack, NamesEachBrokenRule) {
    for (const BrokenCase& c : kBroken) {
        // Adds the name of the case to each failure in this pass, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.what);
        MiniPack pack = SoundPack();
        c.breakIt(pack);
        const Checked checked = Check(pack);
        // Compares whole texts in order, so rewording a message or moving a check means updating
        // the table too.
        EXPECT_THAT(checked.errors, ElementsAreArray(c.errors));
        EXPECT_THAT(checked.summary, ::testing::EndsWith(std::to_string(c.errors.size()) + " problem(s)"));
    }
}

// Files the game refuses or mishandles that a header-only checker passed: the checker now reads and
// decodes every one of them the way the game does, so it refuses them too.
TEST(CheckPack, RefusesWhatTheGameCannotLoad) {
    // All the damage goes into one pack, which also shows that one unreadable file does not stop
    // the checks of the others.
    MiniPack pack = SoundPack();
    // A well-formed 16-bit PNM saved under a .png name.
    std::string pnm = "P6\n4 4\n65535\n";
    // 4 x 4 pixels of three channels at two bytes each, 96 bytes. The payload is complete, so the
    // file is refused for its format and not for being short.
    pnm.append(4 * 4 * 6, '\x7f');
    pack.png.erase("Sprites/UI/slot_on_1");
    pack.files["Sprites/UI/slot_on_1.png"] = pnm;
    // A PSD header under a .png name.
    pack.png.erase("Sprites/UI/slot_on_2");
    pack.files["Sprites/UI/slot_on_2.png"] = std::string("8BPS\0\1", 6) + std::string(40, '\0');
    // A .tex header that claims 16384 x 16384 over a few bytes of payload.
    std::string tex = std::string("DTEX\1\0\2\0", 8);
    // Appends the low byte first: 16384, which is 0x4000, becomes 00 40 00 00.
    const auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) tex.push_back(char((v >> (8 * i)) & 0xff));
    };
    // Six values of four bytes after the eight above make the 32-byte header. The fifth claims
    // 16384 x 16384 x 4 = 1073741824 bytes, the 1024 MB of the expected message, while only 16
    // bytes follow.
    put32(16384), put32(16384), put32(0x3f000000), put32(0x3f000000), put32(16384u * 16384u * 4), put32(16);
    tex.append(16, '\0');
    pack.tex.erase("Sprites/UI/menu_on_1");
    pack.files["Sprites/UI/menu_on_1.tex"] = tex;
    // A text no box on any screen can show.
    pack.files["Locales/strings.csv"] =
        "key,en,id\nSave,Save,Simpan\nHuge," + std::string(128 * 1024, 'x') + ",x\n";

    enginetest::ScratchDir dir;
    // The pack has to be on disk before the next steps. MiniPack can only describe files, so the
    // folders are made by hand, and Check cannot be used because it writes a folder of its own.
    pack.Write(dir.path());
    // A folder where a picture and a clip should be.
    fs::remove(dir.path() / "Sprites/UI/slot_on_3.png");
    // The file just written was removed first because create_directories cannot make a folder
    // where a regular file stands.
    fs::create_directories(dir.path() / "Sprites/UI/slot_on_3.png");
    fs::remove(dir.path() / "Audio/item_get.wav");
    fs::create_directories(dir.path() / "Audio/item_get.wav");

    std::string summary;
    const check::Report report = check::CheckPack(dir.path(), &summary);
    std::vector<std::string> errors;
    for (const check::Finding& f : report.findings())
        if (f.kind == check::Finding::Kind::Error) errors.push_back(f.text);
    using ::testing::HasSubstr;
    using ::testing::StartsWith;
    // Exactly these six errors, in any order. Only the telling parts of each text are matched.
    EXPECT_THAT(errors,
                ::testing::UnorderedElementsAre(
                    AllOf(StartsWith("Sprites/UI/slot_on_1.png:"), HasSubstr("not a PNG file")),
                    AllOf(StartsWith("Sprites/UI/slot_on_2.png:"), HasSubstr("not a PNG file")),
                    AllOf(StartsWith("Sprites/UI/slot_on_3.png:"), HasSubstr("is a folder, not a file")),
                    AllOf(StartsWith("Sprites/UI/menu_on_1.tex:"), HasSubstr("16384 x 16384 needs 1024 MB")),
                    AllOf(StartsWith("Audio/item_get.wav:"), HasSubstr("is a folder, not a file")),
                    AllOf(StartsWith("Locales/strings.csv:3: the \"en\" text of \"Huge\" needs"),
                          HasSubstr("more than the"))));
}

// An attachment path that names a picture outside the pack is refused even when the picture is there,
// as the game's loader refuses it: nothing the pack names may be read from elsewhere.
TEST(CheckPack, AttachmentPathsOutsideThePackAreRefused) {
    enginetest::ScratchDir dir;
    // A valid picture that really exists, so a refusal can only come from the path and not from a
    // missing file.
    enginetest::WriteSolidTex(dir.path(), "outside/evil", 1, 1, {255, 255, 255, 100}, 0.5f, 0.5f);
    // Two levels below the scratch folder, so that "../../outside/evil" leads from the pack root
    // to the picture just written.
    const fs::path root = dir.path() / "packs" / "mini";
    const std::string absolute = (dir.path() / "outside/evil").string();
    struct Escape {
        std::string path, said;
    };
    for (const Escape& e :
         {Escape{"../../outside/evil", "has a \"..\" part"}, Escape{absolute, "is an absolute path"}}) {
        SCOPED_TRACE(e.path);
        MiniPack pack = SoundPack();
        pack.TemplateAttachments()["shoes_R_Slot"]["shoes_R_Slot"]["path"] = e.path;
        // Clears the pack of the previous pass. On the first pass there is nothing to remove,
        // which remove_all accepts.
        fs::remove_all(root);
        pack.Write(root);
        std::string summary;
        const check::Report report = check::CheckPack(root, &summary);
        std::vector<std::string> errors;
        for (const check::Finding& f : report.findings())
            if (f.kind == check::Finding::Kind::Error) errors.push_back(f.text);
        // Looks for one error among possibly several, since a refused skeleton may bring further
        // findings with it.
        EXPECT_THAT(errors,
                    ::testing::Contains(::testing::AllOf(
                        ::testing::StartsWith("Skeletons/character.json: skins[0].attachments.shoes_R_Slot."
                                              "shoes_R_Slot.path: path \"" +
                                              e.path + "\""),
                        ::testing::HasSubstr(e.said))));
        EXPECT_THAT(summary, ::testing::Not(::testing::HasSubstr("every rule holds")));
    }
}

// The composer shows the bare part where a shirt or pants item lacks one: worth a note, not an error.
TEST(CheckPack, MissingPartWithBareStandInIsANote) {
    MiniPack pack = SoundPack();
    // Shirt part 2 and pants part 1 have no layer slot, so the bare part covers the whole gap.
    // Shirt part 1 would be an error instead.
    pack.tex.erase("Sprites/10001_2");
    pack.tex.erase("Sprites/13001_1");
    const Checked c = Check(pack);
    EXPECT_THAT(c.errors, IsEmpty());
    EXPECT_THAT(c.notes,
                ElementsAre("Sprites/10001_2: note: missing; Shirt item 10001 part 2 shows the bare part "
                            "Sprites/10000_2 instead",
                            "Sprites/13001_1: note: missing; Pants item 13001 part 1 shows the bare part "
                            "Sprites/13000_1 instead"));
}

// One broken table must not hide what is wrong elsewhere: the other tables are still checked.
TEST(CheckPack, BrokenTableLeavesTheOthersChecked) {
    MiniPack pack = SoundPack();
    pack.files["Catalogue/Eye.csv"] = "id,adtype\n3001,zero\n";
    pack.tex.erase("Sprites/5001");
    pack.tex.erase("Sprites/Icon/icon_24001");
    const Checked c = Check(pack);
    EXPECT_THAT(c.errors, ElementsAre("Catalogue/Eye.csv:2: adtype \"zero\" is not a whole number",
                                      "Sprites/5001: missing (Faceacc item 5001)",
                                      "Sprites/Icon/icon_24001: missing (the grid icon of Pose item 24001)"));
}

// Without a sound Code table no category can be mapped, so only the checks that need none run.
TEST(CheckPack, BrokenCodeTableSkipsWhatNeedsCategories) {
    MiniPack pack = SoundPack();
    // Drops the Pose row, leaving 24 of 25. The exact list below also shows that no error about
    // Pose or any other category follows from it.
    pack.codeRows.pop_back();
    // The splash frames depend on no table, so this gap must still be reported.
    pack.png.erase("Sprites/Splash/41");
    const Checked c = Check(pack);
    EXPECT_THAT(c.errors, ElementsAre("Catalogue/Code.csv: expected 25 rows, found 24",
                                      "Sprites/Splash/41: missing (splash logo frame 41 of 0 to 41)"));
}

// A pack whose .tex files the content build put into its archive is judged the same; a broken
// archive, a broken entry no stage asks for and a loose file in front of an entry are each named.
TEST(CheckPack, ArchivedPicturesAreCheckedLikeLooseOnes) {
    // Does what Check does, but on a folder that already exists, because the same one is judged
    // three times as its archive changes.
    auto checkDir = [](const fs::path& root) {
        Checked out;
        const check::Report report = check::CheckPack(root, &out.summary);
        for (const check::Finding& f : report.findings())
            (f.kind == check::Finding::Kind::Error ? out.errors : out.notes).push_back(f.text);
        return out;
    };
    enginetest::ScratchDir dir;
    SoundPack().Write(dir.path());
    std::vector<std::string> problems;
    ASSERT_TRUE(render::ArchivePackTextures(dir.path(), problems));
    ASSERT_THAT(problems, IsEmpty());
    // Shows that the loose files are really gone; otherwise the clean result below could come from
    // them and say nothing about the archive.
    ASSERT_FALSE(fs::exists(dir.path() / "Sprites/UI/menu_on_1.tex"));
    Checked c = checkDir(dir.path());
    EXPECT_THAT(c.errors, IsEmpty());
    EXPECT_THAT(c.notes, IsEmpty());

    const fs::path file = dir.path() / render::kPackArchiveName;
    // The intact bytes are kept, as both later archives are derived from them: one with an entry
    // added, one cut short.
    const std::string archive = enginetest::ReadAll(file);
    std::vector<render::ArchiveEntry> index;
    ASSERT_TRUE(render::ReadArchiveIndex(archive.data(), archive.size(), archive.size(), index, nullptr));
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(index.size() + 1);
    // Offsets count from the start of the archive, so each entry's bytes can be cut straight out
    // of it. The good entries are carried over unchanged.
    for (const auto& e : index) entries.emplace_back(e.name, archive.substr(size_t(e.offset), e.size));
    // Starts with the right four letters but is 21 bytes long, shorter than the 32-byte header. No
    // table or screen names it, so only a pass over the whole archive can find it.
    entries.emplace_back("Sprites/extra", "DTEX and nothing more");
    enginetest::WriteBytes(file, render::EncodeArchive(entries));
    ASSERT_TRUE(enginetest::WriteSolidPng(dir.path(), "Sprites/UI/menu_on_1", 1, 1, {9, 9, 9, 99}));
    c = checkDir(dir.path());
    using ::testing::HasSubstr;
    using ::testing::StartsWith;
    EXPECT_THAT(c.errors,
                ElementsAre(AllOf(StartsWith("Sprites/extra (textures.pak): "), HasSubstr("texture file"))));
    EXPECT_THAT(c.notes, ElementsAre("Sprites/UI/menu_on_1.png: note: stands in front of the archived "
                                     "Sprites/UI/menu_on_1 (textures.pak); the game shows the loose file"));

    // Cut to 100 bytes, the archive refers to data past its own end.
    enginetest::WriteBytes(file, archive.substr(0, 100));
    c = checkDir(dir.path());
    // Stops the test here when there are no errors, as the next check reads the first element.
    ASSERT_FALSE(c.errors.empty());
    EXPECT_THAT(c.errors[0],
                AllOf(StartsWith("textures.pak: sprite archive"), HasSubstr("past the end of the file")));
    // menu_off_1 exists only in the archive. menu_on_1 would not do for this check, since the
    // loose PNG written above still supplies it.
    EXPECT_THAT(c.errors, ::testing::Contains(StartsWith("Sprites/UI/menu_off_1: missing")))
        << "a broken archive gives nothing, as in the game";
}

}  // namespace

namespace colour_rules {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal (2005): the formula's hue and
// chroma corner cases, where a slip in the mean hue or the rotation term shows.
TEST(ColourDifference, Ciede2000MatchesThePublishedPairs) {
    struct Pair {
        check::Lab a, b;
        double dE;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{50, 2.5, 0}, {50, 2.5, 0}, 0},
    };
    for (const Pair& p : pairs) {
        // The published values have four decimals, hence the tolerance of 0.0001.
        EXPECT_NEAR(check::DeltaE2000(p.a, p.b), p.dE, 1e-4);
        EXPECT_NEAR(check::DeltaE2000(p.b, p.a), p.dE, 1e-4) << "the difference is symmetric";
    }
    // Channels are given from 0 to 1. White and black are the ends of the lightness scale, 100 and
    // 0, and white must come out without a tint.
    const check::Lab white = check::LabFromSrgb(1, 1, 1), black = check::LabFromSrgb(0, 0, 0);
    EXPECT_NEAR(white.L, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(black.L, 0, 0.01);
}

// The demo pack's skin tones run from very light to deep brown, each one a step from the last.
TEST(ColourDifference, DemoSkinTonesAreEachATenthStepFromTheLast) {
    std::ifstream in(fs::path(DRESSUP_CONTENT_DIR) / "Catalogue/Body.csv");
    std::string line;
    // Reads past the header line. If the file cannot be opened the loop finds no tones, and the
    // count below fails the test.
    std::getline(in, line);
    std::vector<check::Lab> tones;
    while (std::getline(in, line)) {
        // Takes the six digits after the last '#' of the line.
        const std::string hex = line.substr(line.rfind('#') + 1, 6);
        const int v = std::stoi(hex, nullptr, 16);
        // Splits the number into channels from 0 to 1: for F5D3C0 red is 0xF5 = 245, so 245 / 255,
        // about 0.96.
        tones.push_back(check::LabFromSrgb((v >> 16) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0));
    }
    // Ends the test on a wrong count, which also ensures that front() and back() below have
    // something to return.
    ASSERT_EQ(tones.size(), 10u);
    for (size_t i = 1; i < tones.size(); ++i) {
        EXPECT_GE(check::DeltaE2000(tones[i - 1], tones[i]), check::kToneStep) << "tone " << i + 1;
        // Lightness may rise by less than 1 from one tone to the next, so two tones that differ
        // mainly in hue can still follow each other.
        EXPECT_LT(tones[i].L, tones[i - 1].L + 1) << "tone " << i + 1 << " is no lighter than the one before";
    }
    EXPECT_GT(tones.front().L, 90) << "very light";
    EXPECT_LT(tones.back().L, 35) << "deep";
}

TEST(CheckPack, NotesSkinTonesTooAlikeAndFacePartsThatFade) {
    MiniPack pack = SoundPack();
    // A third tone a hair from the first, and a brow inked in the lightest tone's own colour: it
    // fades into that tone, not into the brown one.
    pack.files["Catalogue/Body.csv"] = "id,adtype,color\n1001,0,#F5D3C0\n1002,0,#A9745A\n1003,0,#A7735A\n";
    // Removed so that the PNG stored below is the only picture of item 2001.
    pack.tex.erase("Sprites/2001");
    std::vector<unsigned char> px(3 * 3 * 4, 0);
    const unsigned char ink[4] = {0xF2, 0xD0, 0xBE, 255};
    // Pixel 4 of the nine, counted from 0, is row 1, column 1, and starts at byte 16. An opaque
    // pixel on the border would bring in the error about cut-off drawings.
    std::copy(ink, ink + 4, px.begin() + 4 * 4);  // the middle pixel; the border stays clear
    std::string png;
    stbi_write_png_to_func(
        [](void* to, void* data, int n) {
            static_cast<std::string*>(to)->append(static_cast<char*>(data), size_t(n));
        },
        &png, 3, 3, 4, px.data(), 3 * 4);
    pack.files["Sprites/2001.png"] = png;
    const Checked c = Check(pack);
    // Both conditions are matters of taste to the checker: the pack still passes, with notes only.
    EXPECT_THAT(c.errors, IsEmpty());
    EXPECT_THAT(c.notes, Contains(HasSubstr("Catalogue/Body.csv:4: note: skin tone #A7735A is only")));
    // The ink #F2D0BE is within 3 of #F5D3C0 in each channel, so it all but vanishes on that skin.
    EXPECT_THAT(c.notes, Contains(HasSubstr("Brow 2001 fades into skin tone #F5D3C0 (Body 1001)")));
    EXPECT_THAT(c.notes, Not(Contains(HasSubstr("fades into skin tone #A9745A"))));
}

}  // namespace colour_rules
