/*
 * Builds a small throwaway asset pack on disk and a running scene on top of it, so tests can dress
 * a character without the real assets. The constructor writes the pack, loads its catalogue, then
 * registers and loads a scene whose components are wired by hand. The pack's CSV rows, sprite
 * names and skeleton slots all derive from one code table, so they agree with each other. The
 * query methods read the live skeleton and animation state, and the destructor takes the world
 * down before deleting the pack.
 */
#include "support/character_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "character/equip_character.h"
#include "character/equip_visual_component.h"
#include "data/catalogue_loader.h"
#include "data/data_manager.h"
#include "dressup/game_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_file.h"
#include "platform/skeleton/skeleton_animation.h"

namespace testing_support {

namespace {
namespace fs = std::filesystem;

// Row order matters here: WriteCharacterPack uses a row's position as its category number, with
// Reserved as 0. Banghair is row 7 and so owns codes from 7000. The third column lists the
// category's slots, separated by '|'.
const char* kCode =
    "id,name,slot,numberofslots\n0,Reserved,,0\n1000,Body,head|arm_L,2\n2000,Brow,brow,1\n3000,Eye,eye,1\n"
    "4000,Mouth,mouth,1\n5000,Faceacc,faceacc,1\n6000,Faceacc2,faceacc2,1\n7000,Banghair,banghair,1\n"
    "8000,Backhair,backhair,1\n9000,Sidehair,sidehair,1\n"
    "10000,Shirt,shirt|shirt_arm_L|shirt_arm_R|shirt_sleeve_L|shirt_sleeve_R|shirt_collar,6\n"
    "11000,Outer,outer|outer_arm_L|outer_arm_R,3\n12000,Skirt,skirt|skirt_back,2\n"
    "13000,Pants,pants|pants_leg_L|pants_leg_R,3\n14000,Socks,socks_L|socks_R,2\n15000,Shoes,shoes_L|shoes_R,"
    "2\n"
    "16000,Neckacc1,neckacc1,1\n17000,Neckacc2,neckacc2,1\n18000,Earrings,earring_L|earring_R,2\n"
    "19000,Bag,bag,1\n20000,Hairacc,hairacc,1\n21000,Glasses,glasses,1\n22000,Pet,,0\n23000,Background,,0\n"
    "24000,Pose,,0\n";

void Write(const fs::path& p, const std::string& text) {
    // The stream does not create missing folders, so they have to exist before it opens.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void WriteSprite(const fs::path& pack, const std::string& name, int w = 4, int h = 6) {
    render::TexImage img;
    img.width = w, img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 255);
    Write(pack / "Sprites" / (name + ".tex"), render::EncodeTexFile(img));
}

// An empty string gives no parts at all, which is what Pet, Background and Pose rely on.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string part; std::getline(ss, part, '|');) out.push_back(part);
    return out;
}
}  // namespace

// The folder name carries the process id, so parallel test processes stay apart. Within one
// process the path is the same each time, and a second call wipes the first pack, so only one can
// be in use at once.
fs::path WriteCharacterPack() {
    fs::path pack = fs::temp_directory_path() / ("dressup-charpack-" + std::to_string(::getpid()));
    fs::remove_all(pack);
    Write(pack / "Catalogue/Code.csv", kCode);
    std::vector<std::vector<std::string>> parts(25);
    {
        std::stringstream ss(kCode);
        std::string line;
        std::getline(ss, line);
        for (int k = 0; std::getline(ss, line); ++k) {
            std::stringstream ls(line);
            std::string id, name, slot;
            std::getline(ls, id, ',');
            std::getline(ls, name, ',');
            std::getline(ls, slot, ',');
            // Body (row 1) is skipped: its slots, head and arm_L, are put into the skeleton by
            // hand further down.
            if (k >= 2) parts[k] = Split(slot);
        }
    }
    for (int k = 1; k <= 24; ++k) {
        const std::string name(data::kCategoryNames[k]);
        const int code = k * 1000;
        // Outer 11003 is a vest: marked sleeveless.
        std::string csv = k == 1    ? "id,adtype,color\n"
                          : k == 24 ? "id,adtype,aniname,aniframe\n"
                          : k == 11 ? "id,adtype,sleeveless\n"
                                    : "id,adtype\n";
        // Each category gets three items, the third with adtype 2 and the others 0. Item 3 of
        // category 11 becomes "11003,2,1", and item 1 of category 24 becomes "24001,0,hold,15".
        for (int i = 1; i <= 3; ++i) {
            csv += std::to_string(code + i) + "," + (i == 3 ? "2" : "0");
            if (k == 1) csv += i == 1 ? ",#FFFFFF" : i == 2 ? ",#FF8040" : ",#804020";
            if (k == 24) csv += i == 1 ? ",hold,15" : i == 2 ? ",hold,0" : ",pose3,5";
            if (k == 11) csv += i == 3 ? ",1" : ",";
            csv += "\n";
        }
        Write(pack / "Catalogue" / (name + ".csv"), csv);
        // Sprites the composer can ask for.
        const int n = int(parts[k].size());
        for (int i = 1; i <= 3; ++i) {
            const int uid = code + i;
            if (k >= 7 && k <= 9) {
                // Hair sprites are named by item and colour, 7001_1 to 7001_8 for example. 7003_4
                // is left out, so one colour of one item has no picture.
                for (int colour = 1; colour <= 8; ++colour)
                    if (!(uid == 7003 && colour == 4))
                        WriteSprite(pack, std::to_string(uid) + "_" + std::to_string(colour));
            } else if (n == 1 || k >= 22) {
                WriteSprite(pack, std::to_string(uid));
            } else {
                // Parts count from 1 in the slot order of the code table, and each is one pixel
                // wider than the last: part 1 is 5 wide, part 6 is 10. Body has no parts here, so
                // it gets no sprites.
                for (int p = 1; p <= n; ++p) {
                    // Three items lack one part's picture: the fifth of shirt 10002
                    // (shirt_sleeve_R), the third of pants 13002 (pants_leg_R) and the second of
                    // skirt 12002 (skirt_back).
                    if ((uid == 10002 && p == 5) || (uid == 13002 && p == 3) || (uid == 12002 && p == 2))
                        continue;
                    WriteSprite(pack, std::to_string(uid) + "_" + std::to_string(p), 4 + p, 6);
                }
            }
        }
    }
    // These numbers end in 000, while the catalogue rows start at 001, so no item row refers to
    // them.
    for (int p = 1; p <= 6; ++p) WriteSprite(pack, "10000_" + std::to_string(p));
    for (int p = 1; p <= 3; ++p) WriteSprite(pack, "13000_" + std::to_string(p));
    WriteSprite(pack, "10000");
    WriteSprite(pack, "9000");
    WriteSprite(pack, "skin");
    WriteSprite(pack, "template");

    // The skeleton: one bone, a slot per part and layer slot, templates for all of them.
    std::vector<std::string> slots = {"head", "arm_L"};
    for (int k = 2; k <= 21; ++k)
        for (auto& p : parts[k]) slots.push_back(p);
    // These slots are not in the code table, so they are added by hand to get a template like the
    // others.
    for (const char* layer : {"shirt_Slot", "shoes_L_Slot", "shoes_R_Slot", "neckacc2_Slot"})
        slots.push_back(layer);
    std::string js =
        R"({"skeleton":{"name":"fixture"},"bones":[{"name":"root"},{"name":"body","parent":"root","y":10}],"slots":[)";
    for (size_t i = 0; i < slots.size(); ++i)
        js += (i ? "," : "") + std::string(R"({"name":")") + slots[i] + R"(","bone":"body","attachment":")" +
              slots[i] + "\"}";
    js +=
        R"(],"skins":[{"name":"default","attachments":{"head":{"head":{"path":"Sprites/skin","width":10,"height":10}},"arm_L":{"arm_L":{"path":"Sprites/skin","width":10,"height":10}}}},{"name":"template","attachments":{)";
    // Starts at 2 because head and arm_L already have attachments in the default skin. The slot's
    // index becomes its x offset, so no two templates share a position: brow gets 2, eye gets 3.
    for (size_t i = 2; i < slots.size(); ++i)
        js += (i > 2 ? "," : "") + std::string("\"") + slots[i] + "\":{\"" + slots[i] +
              R"(":{"path":"Sprites/template","x":)" + std::to_string(i) +
              R"(,"y":3,"rotation":30,"width":20,"height":20}})";
    js += R"(}}],"animations":{)";
    js += R"("idle":{"bones":{"body":{"rotate":[{"time":0,"value":0},{"time":2,"value":10}]}}},)";
    // Each pose moves the body by its own number, pose3 to x 3, so the bone's position tells which
    // one ran.
    for (int p = 1; p <= 5; ++p)
        js += "\"pose" + std::to_string(p) +
              R"(":{"bones":{"body":{"translate":[{"time":0,"x":0},{"time":0.5,"x":)" + std::to_string(p) +
              "}]}}},";
    js +=
        R"("hold":{"bones":{"body":{"translate":[{"time":0,"x":0,"y":0},{"time":1,"x":30,"y":60}]}}}},"mix":{"default":0.1}})";
    Write(pack / "Skeletons/character.json", js);
    return pack;
}

CharacterWorld::CharacterWorld() : pack(WriteCharacterPack()) {
    std::vector<std::string> errors;
    if (!data::LoadCatalogue(pack / "Catalogue", catalogue, errors)) {
        // Gtest's ASSERT macros cannot be used in a constructor, so the failure is only recorded.
        // No world or scene exists after this return.
        ADD_FAILURE() << "fixture catalogue: " << (errors.empty() ? "?" : errors.front());
        return;
    }
    resources = std::make_unique<render::Resources>(pack, nullptr);
    world =
        std::make_unique<engine::World>(engine::WorldServices{.resources = resources.get(), .prefs = &prefs});
    // The builder captures this and fills in the fixture's pointers when the scene loads, so the
    // fixture must stay at the same address.
    world->RegisterScene("Test", [this](engine::Scene& scene) {
        engine::World& w = scene.world();
        auto* dm = w.CreateObject("DataManager")->AddComponent<data::DataManager>();
        dm->codeTable = catalogue.codeTable;
        dm->equipTable = catalogue.equipTable;
        engine::GameObject* gmObject = w.CreateObject("GameManager");
        game = gmObject->AddComponent<dressup::GameManager>();
        engine::GameObject* bg = w.CreateObject("Background");
        bg->AddComponent<render::SpriteRenderer>();
        game->bgObject = bg;
        engine::GameObject* stickers = w.CreateObject("Stickers");
        stickers->transform().localPosition = {0.5f, 0.25f, 0};
        game->accessoryTransform = &stickers->transform();
        engine::GameObject* sticker = w.CreateObject("StickerTemplate");
        sticker->AddComponent<render::SpriteRenderer>();
        sticker->SetActive(false);
        game->accessoryObject = sticker;
        engine::GameObject* ch = w.CreateObject("Character");
        view = ch->AddComponent<skeleton::SkeletonAnimation>();
        // Names the skeleton file written above, without its .json extension.
        view->skeletonDataPath = "Skeletons/character";
        visual = ch->AddComponent<character::EquipVisualComponent>();
        visual->templateSkinName = "template";
        composer = ch->AddComponent<character::EquipCharacter>();
        game->equipCharacter = composer;
    });
    world->LoadSceneNow("Test");
    world->Step();
}

CharacterWorld::~CharacterWorld() {
    // Members would otherwise outlive this body, leaving the world alive while its files are
    // deleted.
    world.reset();
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(pack, ec);
}

// Finds the slot by its setup attachment name, which the fixture's skeleton makes equal to the
// slot name. An empty result means the slot shows no sprite; an unknown part fails the test and
// gives "?".
std::string CharacterWorld::Shows(const std::string& part) {
    skeleton::Skeleton& sk = view->skeleton();
    for (auto& slot : sk.Slots())
        if (slot.data->attachmentName == part)
            return slot.attachment && slot.attachment->sprite ? slot.attachment->sprite->name : "";
    ADD_FAILURE() << "no slot for part " << part;
    return "?";
}

// Looks at track 0 only, and gives an empty string when nothing plays there.
std::string CharacterWorld::CurrentAnimation() {
    auto* e = view->state().GetCurrent(0);
    return e ? e->AnimationName() : "";
}

}  // namespace testing_support
