/*
 * Turns the JSON text of a skeleton into a SkeletonData, or into one error message that names the
 * file and the JSON path at fault. simdjson parses the text, then a Reader walks the tree with
 * small typed readers, which take a value and its Path and return false to stop the load. Bones,
 * slots, skins, animations and the mix table are read in that order, since later parts look up
 * names from earlier ones. A sprite that does not resolve is listed in the result and does not
 * fail the load. If simdjson rejects the text, a second parser looks for the line and column.
 */
#include "platform/skeleton/skeleton_loader.h"

// [SECTION] index
//   JSON paths and messages
//   value readers (numbers, text, colours, objects with known keys)
//   bones, slots, skins and attachments, animations, mix table
//   entry points, and the line/column finder for files that are not JSON at all

#include <SDL.h>
#include <simdjson.h>

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "platform/engine/file_read.h"
#include "platform/render/sprite_archive.h"

namespace skeleton {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The position of a name here is its key number in Run: 0 is "skeleton", 1 is "bones", 5 is "mix".
// Reordering the list also means changing the numbers given to step and to present there.
constexpr std::string_view kTopKeys[] = {"skeleton", "bones", "slots", "skins", "animations", "mix"};

// [SECTION] JSON paths and messages

// A node of the JSON path of the value being read, living on the reader's stack; it is only
// turned into text when something is wrong.
struct Path {
    // An index of -1 marks a node that holds a key; a node with neither key nor index is the root
    // and adds nothing to the text. The parent is a plain pointer, so a node must not be used
    // after the one it was made from is gone.
    const Path* parent = nullptr;
    std::string_view key;
    long index = -1;

    // The new node points at this object, so call it on a Path that outlives the result. A
    // temporary child is fine as a call argument, because it lives until the call has returned.
    Path Key(std::string_view k) const { return {this, k, -1}; }
    Path At(long i) const { return {this, {}, i}; }
};

// Recurses to the root first, so the text comes out from the outside in. The nodes "skins", 0,
// "attachments" give skins[0].attachments: an index follows directly, while a key gets a dot
// unless it starts the text.
void AppendPath(const Path* p, std::string& out) {
    if (!p) return;
    AppendPath(p->parent, out);
    if (p->index >= 0) {
        out += '[';
        out += std::to_string(p->index);
        out += ']';
    } else if (!p->key.empty()) {
        if (!out.empty()) out += '.';
        out += p->key;
    }
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string NumberText(double v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros, so a float read from 0.1 is shown
    // as 0.1 and not with the tail it gets when widened to double.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string out;
    for (std::string_view k : keys) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// [SECTION] value readers

bool ParseHexColor(std::string_view text, engine::Color& out) {
    if (text.empty() || text[0] != '#') return false;
    const std::string_view hex = text.substr(1);
    const size_t n = hex.size();
    // This test bounds n to 8, which is what keeps the loop below inside digits.
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8];
    for (size_t i = 0; i < n; ++i) {
        const char c = hex[i];
        if (c >= '0' && c <= '9')
            digits[i] = c - '0';
        else if (c >= 'a' && c <= 'f')
            digits[i] = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digits[i] = c - 'A' + 10;
        else
            return false;
    }
    const bool shortForm = n <= 4;
    auto channel = [&](size_t i) {
        // A short digit stands for the same digit twice: 8 becomes 8 * 17 = 136, which is 0x88,
        // and F becomes 255. In the long form channel i takes the digits at 2i and 2i + 1, so "80"
        // gives 8 * 16 + 0 = 128.
        const int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        return float(v) / 255.f;
    };
    // Without alpha digits the colour is opaque. "#F80" gives red 255/255, green 136/255, blue 0
    // and alpha 1. The out value is written here alone, so bad text leaves it as it was.
    out = {channel(0), channel(1), channel(2), (n == 4 || n == 8) ? channel(3) : 1.f};
    return true;
}

// Serves a single load: Run creates data_, the Read methods fill it, and Run moves it out with the
// error or the missing sprites. A false or null return means error_ has been set, and the caller
// must pass the failure up without going on.
class Reader {
  public:
    // The file name is kept as a view and the resolver by reference, so both must outlive the
    // Reader.
    Reader(std::string_view fileName, const SpriteResolver& sprites)
        : fileName_(fileName), sprites_(sprites) {}

    LoadResult Run(element root);

  private:
    // Records the first failure; every reader returns false after one so the load unwinds.
    bool Fail(const Path& at, const std::string& what) {
        std::string path;
        AppendPath(&at, path);
        // This assignment replaces an earlier message, so the first failure survives only because
        // callers return right after it. An empty path, as for a fault at the root, leaves just
        // the file name and the message.
        error_ = std::string(fileName_) + ": " + (path.empty() ? "" : path + ": ") + what;
        return false;
    }

    bool Number(element e, const Path& at, float& out) {
        double v;
        // get_double also accepts JSON whole numbers, so 3 and 3.0 both pass, while "3" in quotes
        // does not.
        if (e.get_double().get(v) != simdjson::SUCCESS) return Fail(at, "expected a number");
        // The limit sits a little below the largest float, about 3.4e38. Converting a double
        // beyond the float range is undefined, so 1e39 has to be stopped before the cast.
        if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return Fail(at, "the number is out of range");
        out = float(v);
        return true;
    }
    bool NumberAtLeast(element e, const Path& at, float min, bool inclusive, float& out) {
        if (!Number(e, at, out)) return false;
        // The test runs on the value after rounding to float, so a positive number too tiny for a
        // float becomes 0 and fails an "above 0" check. With min 0, a value of 0 passes when
        // inclusive is true and fails when it is false.
        if (inclusive ? out < min : out <= min) {
            return Fail(at, NumberText(out) + " is too small; expected a number " +
                                (inclusive ? "of at least " : "above ") + NumberText(min));
        }
        return true;
    }
    bool Text(element e, const Path& at, std::string_view& out) {
        // The view points into storage owned by the simdjson parser, so it is usable only while
        // that parser lives and has not parsed something else.
        if (e.get_string().get(out) != simdjson::SUCCESS) return Fail(at, "expected text");
        return true;
    }
    bool Name(element e, const Path& at, std::string_view& out) {
        if (!Text(e, at, out)) return false;
        if (out.empty()) return Fail(at, "expected a name, got empty text");
        return true;
    }
    bool Color(element e, const Path& at, engine::Color& out) {
        std::string_view text;
        if (!Text(e, at, text)) return false;
        if (!ParseHexColor(text, out)) {
            return Fail(
                at,
                Quote(text) + " is not a colour; expected \"#RRGGBBAA\", \"#RRGGBB\", \"#RGBA\" or \"#RGB\"");
        }
        return true;
    }
    bool Object(element e, const Path& at, simdjson::dom::object& out) {
        if (e.get_object().get(out) != simdjson::SUCCESS) return Fail(at, "expected an object");
        return true;
    }
    bool Array(element e, const Path& at, simdjson::dom::array& out) {
        if (e.get_array().get(out) != simdjson::SUCCESS) return Fail(at, "expected an array");
        return true;
    }

    // Visits the fields of an object whose keys must come from `keys` (each at most once);
    // `onField(keyIndex, value, path)` returns false to stop.
    template <class F>
    bool Fields(element e, const Path& at, std::string_view what,
                std::initializer_list<std::string_view> keys, F&& onField) {
        simdjson::dom::object obj;
        if (!Object(e, at, obj)) return false;
        // Holds one bit per entry of keys, so a key list may have at most 32 names; the longest
        // one here has 9.
        uint32_t seen = 0;
        for (auto field : obj) {
            const Path fieldPath = at.Key(field.key);
            int index = 0;
            for (std::string_view k : keys) {
                if (k == field.key) break;
                ++index;
            }
            // The search loop ran off the end of the list, so the key matched nothing. Refusing it
            // turns a misspelt optional key into an error where it would otherwise be ignored
            // unnoticed.
            if (size_t(index) == keys.size()) {
                return Fail(fieldPath, "unknown key; " + std::string(what) + " has " + KeyList(keys));
            }
            // simdjson hands over repeated keys as they stand in the text, so the repeat has to be
            // caught here or the later value would overwrite the earlier one.
            if (seen & (1u << index)) return Fail(fieldPath, "given twice");
            seen |= 1u << index;
            // The key number is the position in keys, and the switch statements of the callers
            // depend on it: inserting a name in a list shifts the cases after it. Fields arrive in
            // file order, so onField must not assume that another key has been seen.
            if (!onField(index, field.value, fieldPath)) return false;
        }
        return true;
    }

    // Every element of an array; `onElement(value, path)` returns false to stop. With `atLeastOne`
    // ("bone") an empty array is an error.
    template <class F>
    bool Elements(element e, const Path& at, std::string_view atLeastOne, F&& onElement) {
        simdjson::dom::array list;
        if (!Array(e, at, list)) return false;
        // An empty atLeastOne turns this check off; the three-argument overload below passes
        // exactly that.
        if (!atLeastOne.empty() && list.size() == 0)
            return Fail(at, "expected at least one " + std::string(atLeastOne));
        long i = 0;
        for (element v : list) {
            if (!onElement(v, at.At(i++))) return false;
        }
        return true;
    }
    template <class F>
    bool Elements(element e, const Path& at, F&& onElement) {
        return Elements(e, at, {}, std::forward<F>(onElement));
    }

    // The keys of a timeline, at least one: `onKey(key, path, time)` reads one key's fields and
    // keeps what it holds; its time then joins `times`, in which key times must ascend.
    template <class F>
    bool Keys(element e, const Path& at, std::vector<float>& times, F&& onKey) {
        // onKey runs before the key's own time is stored, so ReadKeyTime compares against earlier
        // keys only. Since an empty list is refused, times.back() is valid once this has returned
        // true.
        return Elements(e, at, "key", [&](element key, const Path& kp) {
            float time = 0;
            if (!onKey(key, kp, time)) return false;
            // A key without "time" sits at 0, which only the first key may do.
            if (!times.empty() && time <= times.back())
                return Fail(kp, "missing \"time\"; key times must ascend");
            times.push_back(time);
            return true;
        });
    }

    // Every value of an object whose keys are names the caller checks.
    template <class F>
    bool Named(element e, const Path& at, F&& onEntry) {
        // Repeated names are not detected here, unlike in Fields, so a caller for whom a repeat
        // matters has to look for it in what it has stored so far.
        simdjson::dom::object obj;
        if (!Object(e, at, obj)) return false;
        for (auto field : obj) {
            if (!onEntry(field.key, field.value, at.Key(field.key))) return false;
        }
        return true;
    }

    render::SpriteHandle Sprite(std::string_view path) {
        // A null result is cached too. The resolver is thus asked once per path, and a sprite that
        // several attachments want appears once in missing_.
        auto it = spriteCache_.find(std::string(path));
        if (it != spriteCache_.end()) return it->second;
        // With an empty resolver the handle is null and the path goes on the missing list, so a
        // skeleton can be loaded without any sprites at hand.
        render::SpriteHandle s = sprites_ ? sprites_(path) : nullptr;
        if (!s) missing_.emplace_back(path);
        spriteCache_.emplace(std::string(path), s);
        return s;
    }

    bool ReadBones(element e, const Path& at);
    bool ReadBone(element e, const Path& at);
    bool ReadSlots(element e, const Path& at);
    bool ReadSkins(element e, const Path& at);
    bool ReadSkinAttachments(element e, const Path& at, Skin& skin);
    std::shared_ptr<Attachment> ReadAttachment(element e, const Path& at, std::string_view name);
    bool ReadRegion(element e, const Path& at, RegionAttachment& region);
    bool ReadMesh(element e, const Path& at, MeshAttachment& mesh);
    bool ReadPairs(element e, const Path& at, std::string_view what, std::vector<engine::Vec2>& out);
    bool ReadAnimations(element e, const Path& at);
    bool ReadAnimation(element e, const Path& at, Animation& anim);
    bool ReadBoneTimelines(element e, const Path& at, int bone, Animation& anim);
    bool ReadSlotTimelines(element e, const Path& at, int slot, Animation& anim);
    bool ReadBoneTimeline(element e, const Path& at, BoneTimeline& t);
    bool ReadColorTimeline(element e, const Path& at, ColorTimeline& t);
    bool ReadAttachmentTimeline(element e, const Path& at, AttachmentTimeline& t);
    bool ReadKeyTime(element e, const Path& at, const std::vector<float>& earlier, float& out);
    bool ReadCurve(element e, const Path& at, Curve& out);
    bool ReadMix(element e, const Path& at);

    std::string_view fileName_;
    const SpriteResolver& sprites_;
    std::string error_;
    // Lookups such as FindBone see what has been pushed so far. The checks for repeated names and
    // for parents before children rely on this.
    std::shared_ptr<SkeletonData> data_;
    std::unordered_map<std::string, render::SpriteHandle> spriteCache_;
    std::vector<std::string> missing_;
};

// [SECTION] bones, slots, skins and attachments

LoadResult Reader::Run(element root) {
    data_ = std::make_shared<SkeletonData>();
    const Path top;
    element parts[6];
    // The values are only collected in the first pass. The present flags are needed because an
    // element left unset must not be read.
    bool present[6] = {};
    const bool ok = Fields(root, top, "a skeleton file",
                           {kTopKeys[0], kTopKeys[1], kTopKeys[2], kTopKeys[3], kTopKeys[4], kTopKeys[5]},
                           [&](int key, element value, const Path&) {
                               parts[key] = value;
                               present[key] = true;
                               return true;
                           });
    // Read in dependency order whatever order the keys came in.
    auto step = [&](int key, auto&& read) {
        // An absent part counts as read. The path is built again from top, since the one passed to
        // the collecting callback is gone once Fields has moved on.
        return !present[key] || read(parts[key], top.Key(kTopKeys[key]));
    };
    bool good = ok && present[1];
    // The test of ok keeps this message from replacing the one that Fields has already recorded.
    if (ok && !present[1]) Fail(top, "missing \"bones\"; a skeleton needs at least one bone");
    if (good && present[0]) {
        simdjson::dom::object meta;
        good = Object(parts[0], top.Key("skeleton"), meta);
        std::string_view name;
        // The name is optional and nothing here depends on it: a missing one or one that is not
        // text is skipped without an error, and other keys of this object are not looked at.
        if (good && meta["name"].get_string().get(name) == simdjson::SUCCESS) data_->name = name;
    }
    // The && chain stops at the first part that fails. Slots need bones; skins need slots;
    // animations need bones and slots; mix pairs need animations.
    good = good && step(1, [&](element e, const Path& p) { return ReadBones(e, p); }) &&
           step(2, [&](element e, const Path& p) { return ReadSlots(e, p); }) &&
           step(3, [&](element e, const Path& p) { return ReadSkins(e, p); }) &&
           step(4, [&](element e, const Path& p) { return ReadAnimations(e, p); }) &&
           step(5, [&](element e, const Path& p) { return ReadMix(e, p); });
    LoadResult result;
    if (good) {
        // Moving the shared pointer leaves the SkeletonData where it is, so the animation pointers
        // held by the mix pairs stay valid.
        result.data = std::move(data_);
        result.missingSprites = std::move(missing_);
    } else {
        result.error = std::move(error_);
    }
    return result;
}

bool Reader::ReadBones(element e, const Path& at) {
    return Elements(e, at, "bone", [&](element b, const Path& bp) { return ReadBone(b, bp); });
}

bool Reader::ReadBone(element e, const Path& at) {
    BoneData bone;
    // Taken before the push at the end, so the index equals the place in data_->bones. With "hip"
    // first and "leg" second, leg gets index 1 and, with "hip" as its parent, parent 0.
    bone.index = int(data_->bones.size());
    std::string_view parent;
    Path parentPath;
    bool named = false, hasParent = false;
    const bool ok =
        Fields(e, at, "a bone", {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"},
               [&](int key, element v, const Path& p) {
                   std::string_view name;
                   switch (key) {
                       case 0:
                           if (!Name(v, p, name)) return false;
                           if (data_->FindBone(name) >= 0) {
                               return Fail(p, "another bone is already named " + Quote(name));
                           }
                           bone.name = name;
                           named = true;
                           return true;
                       case 1:
                           // A null parent means the same as no "parent" key: hasParent stays
                           // false and no lookup is made.
                           if (v.is_null()) return true;
                           // The path is copied because p dies when Fields goes to the next key.
                           // The copy remains usable, since its parent node is the at of this
                           // call.
                           parentPath = p;
                           hasParent = true;
                           return Name(v, p, parent);
                       case 2:
                           return Number(v, p, bone.x);
                       case 3:
                           return Number(v, p, bone.y);
                       case 4:
                           return Number(v, p, bone.rotation);
                       case 5:
                           return Number(v, p, bone.scaleX);
                       case 6:
                           return Number(v, p, bone.scaleY);
                       default:
                           return NumberAtLeast(v, p, 0, true, bone.length);
                   }
               });
    if (!ok) return false;
    if (!named) return Fail(at, "missing \"name\"");
    if (hasParent) {
        // The lookup waits until the fields are done, as "parent" may come before "name" in the
        // text and the messages below need both. The bone itself is not in the list yet, so a
        // parent that is found has a smaller index than its child.
        bone.parent = data_->FindBone(parent);
        if (bone.parent < 0) {
            if (parent == bone.name) return Fail(parentPath, "a bone cannot be its own parent");
            return Fail(parentPath, "no bone named " + Quote(parent) +
                                        " before this one; parents must come before their children");
        }
    }
    data_->bones.push_back(std::move(bone));
    return true;
}

bool Reader::ReadSlots(element e, const Path& at) {
    return Elements(e, at, [&](element s, const Path& sp) {
        SlotData slot;
        // As with bones, the size before the push is the place the slot will take in data_->slots.
        slot.index = int(data_->slots.size());
        bool named = false, boned = false;
        const bool ok = Fields(s, sp, "a slot", {"name", "bone", "color", "attachment"},
                               [&](int key, element v, const Path& p) {
                                   std::string_view text;
                                   switch (key) {
                                       case 0:
                                           if (!Name(v, p, text)) return false;
                                           if (data_->FindSlot(text) >= 0)
                                               return Fail(p, "another slot is already named " + Quote(text));
                                           slot.name = text;
                                           named = true;
                                           return true;
                                       case 1:
                                           if (!Name(v, p, text)) return false;
                                           slot.bone = data_->FindBone(text);
                                           if (slot.bone < 0) return Fail(p, "no bone named " + Quote(text));
                                           boned = true;
                                           return true;
                                       case 2:
                                           return Color(v, p, slot.color);
                                       default:
                                           if (v.is_null()) return true;
                                           if (!Name(v, p, text)) return false;
                                           // Kept as a plain name without a lookup, because the
                                           // skins that hold the attachments are read after the
                                           // slots.
                                           slot.attachmentName = text;
                                           return true;
                                   }
                               });
        if (!ok) return false;
        if (!named) return Fail(sp, "missing \"name\"");
        if (!boned) return Fail(sp, "missing \"bone\"");
        data_->slots.push_back(std::move(slot));
        return true;
    });
}

bool Reader::ReadSkins(element e, const Path& at) {
    return Elements(e, at, [&](element s, const Path& sp) {
        // A placeholder until the name is known; the name case replaces the whole object with a
        // new Skin.
        auto skin = std::make_shared<Skin>("");
        bool named = false;
        element attachments;
        bool hasAttachments = false;
        const bool ok =
            Fields(s, sp, "a skin", {"name", "attachments"}, [&](int key, element v, const Path& p) {
                if (key == 1) {
                    // The value is put aside because "attachments" may come before "name".
                    // Attachments read at once would land in the placeholder skin and be lost when
                    // the named one takes its place.
                    attachments = v;
                    hasAttachments = true;
                    return true;
                }
                std::string_view name;
                if (!Name(v, p, name)) return false;
                if (data_->FindSkin(name)) return Fail(p, "another skin is already named " + Quote(name));
                skin = std::make_shared<Skin>(std::string(name));
                named = true;
                return true;
            });
        if (!ok) return false;
        if (!named) return Fail(sp, "missing \"name\"");
        if (hasAttachments && !ReadSkinAttachments(attachments, sp.Key("attachments"), *skin)) return false;
        // The default skin is also pushed to the list below, so both pointers share one Skin.
        // Without a skin of this name defaultSkin is not set here.
        if (skin->Name() == "default") data_->defaultSkin = skin;
        data_->skins.push_back(std::move(skin));
        return true;
    });
}

bool Reader::ReadSkinAttachments(element e, const Path& at, Skin& skin) {
    return Named(e, at, [&](std::string_view slotName, element perSlot, const Path& sp) {
        const int slot = data_->FindSlot(slotName);
        if (slot < 0) return Fail(sp, "no slot named " + Quote(slotName));
        return Named(perSlot, sp, [&](std::string_view name, element a, const Path& ap) {
            if (name.empty()) return Fail(ap, "an attachment needs a name, got empty text");
            // Names need to be unique per slot, not per skin: the same name under another slot is
            // a different entry.
            if (skin.Find(slot, name)) return Fail(ap, "given twice");
            std::shared_ptr<Attachment> attachment = ReadAttachment(a, ap, name);
            if (!attachment) return false;
            skin.SetAttachment(slot, name, std::move(attachment));
            return true;
        });
    });
}

std::shared_ptr<Attachment> Reader::ReadAttachment(element e, const Path& at, std::string_view name) {
    simdjson::dom::object obj;
    if (!Object(e, at, obj)) return nullptr;
    // The type is looked up ahead of the other keys because it decides which key list the object
    // is checked against. An attachment without "type" is a region.
    std::string_view type = "region";
    element typeValue;
    if (obj["type"].get(typeValue) == simdjson::SUCCESS && !Text(typeValue, at.Key("type"), type))
        return nullptr;
    std::shared_ptr<Attachment> out;
    if (type == "region") {
        auto region = std::make_shared<RegionAttachment>();
        if (!ReadRegion(e, at, *region)) return nullptr;
        out = region;
    } else if (type == "mesh") {
        auto mesh = std::make_shared<MeshAttachment>();
        if (!ReadMesh(e, at, *mesh)) return nullptr;
        out = mesh;
    } else {
        Fail(at.Key("type"), "unknown attachment type " + Quote(type) + "; expected \"region\" or \"mesh\"");
        return nullptr;
    }
    out->name = name;
    // An empty path can only mean that the "path" key was absent, since Name refuses empty text.
    // The flag also steers the error below to the attachment itself when its name served as the
    // path.
    const bool named = out->path.empty();
    if (named) out->path = name;
    // The path is a resource path inside the pack, as the pack's own names are: one that climbs out
    // or starts at the root would have the game read and draw whatever file it names.
    if (const std::string problem = render::ResourcePathProblem(out->path); !problem.empty()) {
        Fail(named ? at : at.Key("path"), (named ? "the attachment's name, its sprite path, " : "path ") +
                                              Quote(out->path) + " " + problem +
                                              "; expected a path inside the pack");
        return nullptr;
    }
    // This must stay after the path check, because it passes the path on to the resolver.
    out->sprite = Sprite(out->path);
    // Update runs once the fields and the sprite are in place. The casts depend on type agreeing
    // with the class that was created above.
    if (out->type == AttachmentType::Region) {
        static_cast<RegionAttachment&>(*out).Update();
    } else {
        static_cast<MeshAttachment&>(*out).Update();
    }
    return out;
}

bool Reader::ReadRegion(element e, const Path& at, RegionAttachment& r) {
    bool hasWidth = false, hasHeight = false;
    const bool ok = Fields(e, at, "a region attachment",
                           {"type", "path", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"},
                           [&](int key, element v, const Path& p) {
                               std::string_view text;
                               switch (key) {
                                   case 0:
                                       // ReadAttachment has already used the type; it is listed
                                       // here just so that Fields accepts the key.
                                       return true;
                                   case 1:
                                       if (!Name(v, p, text)) return false;
                                       r.path = text;
                                       return true;
                                   case 2:
                                       return Number(v, p, r.x);
                                   case 3:
                                       return Number(v, p, r.y);
                                   case 4:
                                       return Number(v, p, r.rotation);
                                   case 5:
                                       return Number(v, p, r.scaleX);
                                   case 6:
                                       return Number(v, p, r.scaleY);
                                   case 7:
                                       // Presence is noted apart from the value, so that a missing
                                       // size gets its own message and does not leave the
                                       // attachment with the default.
                                       hasWidth = true;
                                       return NumberAtLeast(v, p, 0, false, r.width);
                                   default:
                                       hasHeight = true;
                                       return NumberAtLeast(v, p, 0, false, r.height);
                               }
                           });
    if (!ok) return false;
    if (!hasWidth) return Fail(at, "missing \"width\"");
    if (!hasHeight) return Fail(at, "missing \"height\"");
    return true;
}

bool Reader::ReadPairs(element e, const Path& at, std::string_view what, std::vector<engine::Vec2>& out) {
    simdjson::dom::array list;
    if (!Array(e, at, list)) return false;
    const size_t n = list.size();
    // An odd count would leave the last x without a y. Seven numbers are refused, while six give
    // three pairs.
    if (n % 2 != 0)
        return Fail(at, "has " + std::to_string(n) + " numbers; expected " + std::string(what) + " pairs");
    // Sized up front so that the loop can write by position: number i goes to pair i / 2, to x if
    // i is even and to y if it is odd. Number 5 is therefore the y of pair 2.
    out.resize(n / 2);
    long i = 0;
    for (element v : list) {
        float f;
        if (!Number(v, at.At(i), f)) return false;
        (i % 2 == 0 ? out[size_t(i / 2)].x : out[size_t(i / 2)].y) = f;
        ++i;
    }
    return true;
}

bool Reader::ReadMesh(element e, const Path& at, MeshAttachment& m) {
    auto geometry = std::make_shared<MeshGeometry>();
    bool has[5] = {};  // width, height, uvs, vertices, triangles
    element triangles;
    Path trianglesPath;
    const bool ok = Fields(
        e, at, "a mesh attachment", {"type", "path", "width", "height", "uvs", "vertices", "triangles"},
        [&](int key, element v, const Path& p) {
            std::string_view text;
            // Keys 2 to 6 map to flags 0 to 4, in the same order as kNames below. The keys "type"
            // and "path" are optional and have no flag.
            if (key >= 2) has[key - 2] = true;
            switch (key) {
                case 0:
                    return true;
                case 1:
                    if (!Name(v, p, text)) return false;
                    m.path = text;
                    return true;
                case 2:
                    return NumberAtLeast(v, p, 0, false, geometry->width);
                case 3:
                    return NumberAtLeast(v, p, 0, false, geometry->height);
                case 4:
                    if (!ReadPairs(v, p, "u, v", m.uvs)) return false;
                    // The message has to point into the flat array of the file, where pair i sits
                    // at 2i and 2i + 1. A v of 1.2 in pair 1 is reported at uvs[3].
                    for (size_t i = 0; i < m.uvs.size(); ++i) {
                        const engine::Vec2 uv = m.uvs[i];
                        if (uv.x < 0 || uv.x > 1)
                            return Fail(p.At(long(2 * i)), "expected a number from 0 to 1");
                        if (uv.y < 0 || uv.y > 1)
                            return Fail(p.At(long(2 * i + 1)), "expected a number from 0 to 1");
                    }
                    return true;
                case 5:
                    return ReadPairs(v, p, "x, y", geometry->vertices);
                default:
                    // Indices can be checked only against the vertex count, and "vertices" may
                    // come later in the text, so the value and its path are kept until the fields
                    // are done.
                    triangles = v;
                    trianglesPath = p;
                    return true;
            }
        });
    if (!ok) return false;
    static constexpr const char* kNames[] = {"width", "height", "uvs", "vertices", "triangles"};
    for (int i = 0; i < 5; ++i) {
        if (!has[i]) return Fail(at, "missing " + Quote(kNames[i]));
    }
    const size_t vertexCount = geometry->vertices.size();
    if (vertexCount < 3) return Fail(at.Key("vertices"), "expected at least 3 vertices (6 numbers)");
    // The two lists are read independently, so their lengths are compared here. Both counts are
    // doubled in the message to match the numbers the author sees: 4 vertices need 8 numbers in
    // "uvs".
    if (m.uvs.size() != vertexCount) {
        return Fail(at.Key("uvs"), "has " + std::to_string(m.uvs.size() * 2) + " numbers but vertices has " +
                                       std::to_string(vertexCount * 2) +
                                       "; expected one u, v pair per vertex");
    }
    simdjson::dom::array list;
    if (!Array(triangles, trianglesPath, list)) return false;
    // Every three indices make a triangle, so 6 indices give two and 7 are refused.
    if (list.size() == 0 || list.size() % 3 != 0) {
        return Fail(trianglesPath,
                    "has " + std::to_string(list.size()) + " indices; expected a non-zero multiple of 3");
    }
    geometry->triangles.reserve(list.size());
    long i = 0;
    for (element v : list) {
        const Path p = trianglesPath.At(i++);
        int64_t index;
        // get_int64 does not convert, so 2.0 is refused although its value is whole.
        if (v.get_int64().get(index) != simdjson::SUCCESS)
            return Fail(p, "expected a whole number (a vertex index)");
        // The sign is tested first, because a negative index cast to unsigned would become a huge
        // number. With 4 vertices the indices 0 to 3 pass and 4 fails.
        if (index < 0 || uint64_t(index) >= vertexCount) {
            return Fail(p, "vertex index " + std::to_string(index) + " is out of range; the mesh has " +
                               std::to_string(vertexCount) + " vertices");
        }
        geometry->triangles.push_back(int(index));
    }
    // The geometry is attached only after the checks, so a failed read leaves the mesh without a
    // half-filled one.
    m.geometry = std::move(geometry);
    return true;
}

// [SECTION] animations

bool Reader::ReadKeyTime(element e, const Path& at, const std::vector<float>& earlier, float& out) {
    if (!NumberAtLeast(e, at, 0, true, out)) return false;
    // Equal times are refused as well, so the gap between two neighbouring keys is above zero.
    // After a key at 0.5, another 0.5 fails and 0.6 passes.
    if (!earlier.empty() && out <= earlier.back()) {
        return Fail(at, NumberText(out) + " is not after the previous key's time " +
                            NumberText(earlier.back()) + "; key times must ascend");
    }
    return true;
}

bool Reader::ReadCurve(element e, const Path& at, Curve& out) {
    std::string_view text;
    // A curve may be text or an array, so failing to get text is not an error yet; the array form
    // is tried next.
    if (e.get_string().get(text) == simdjson::SUCCESS) {
        if (text == "linear")
            out = {};
        else if (text == "stepped")
            out = {Curve::Kind::Stepped};
        else
            return Fail(at, "unknown curve " + Quote(text) +
                                "; expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
        return true;
    }
    simdjson::dom::array list;
    // The length check must precede the loop, which writes into an array of four.
    if (e.get_array().get(list) != simdjson::SUCCESS || list.size() != 4) {
        return Fail(at, "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    }
    float c[4];
    long i = 0;
    for (element v : list) {
        if (!Number(v, at.At(i), c[i])) return false;
        // Even positions are cx1 and cx2, the times of the control points, and are held to 0 to 1.
        // The cy values at odd positions have no such limit, so [0.3, -0.5, 0.7, 1.5] is accepted.
        if (i % 2 == 0 && (c[i] < 0 || c[i] > 1)) {
            return Fail(at.At(i), "a control point's time must lie from 0 to 1, got " + NumberText(c[i]));
        }
        ++i;
    }
    out = Curve::Bezier(c[0], c[1], c[2], c[3]);
    return true;
}

bool Reader::ReadBoneTimeline(element e, const Path& at, BoneTimeline& t) {
    const bool rotate = t.property == BoneTimeline::Property::Rotate;
    // An omitted x or y takes the neutral value of the property: 1 for scale, 0 for the others. A
    // scale key with just "x": 2 gives (2, 1), not a bone squashed flat by a y of 0.
    const float fallback = t.property == BoneTimeline::Property::Scale ? 1.f : 0.f;
    return Keys(e, at, t.keys.times, [&](element key, const Path& kp, float& time) {
        engine::Vec2 value{fallback, fallback};
        Curve curve;
        auto onField = [&](int k, element v, const Path& p) {
            switch (k) {
                case 0:
                    return ReadKeyTime(v, p, t.keys.times, time);
                case 1:
                    return Number(v, p, value.x);
                case 2:
                    return Number(v, p, value.y);
                default:
                    return ReadCurve(v, p, curve);
            }
        };
        // A rotate key has no y, so its "curve" is key 2 where the other list has it at 3; the
        // remapping lets both share onField. The rotation value goes into value.x and value.y
        // stays 0.
        const bool ok =
            rotate ? Fields(key, kp, "a rotate key", {"time", "value", "curve"},
                            [&](int k, element v, const Path& p) { return onField(k == 2 ? 3 : k, v, p); })
                   : Fields(key, kp, "a key", {"time", "x", "y", "curve"}, onField);
        if (!ok) return false;
        // Curves, values and times are parallel lists with one entry per key. Curve and value are
        // added here and the time by Keys afterwards, so nothing may be pushed for a key that
        // fails.
        t.keys.curves.push_back(curve);
        t.values.push_back(value);
        return true;
    });
}

bool Reader::ReadColorTimeline(element e, const Path& at, ColorTimeline& t) {
    return Keys(e, at, t.keys.times, [&](element key, const Path& kp, float& time) {
        engine::Color color;
        bool hasColor = false;
        Curve curve;
        const bool ok =
            Fields(key, kp, "a colour key", {"time", "color", "curve"}, [&](int k, element v, const Path& p) {
                switch (k) {
                    case 0:
                        return ReadKeyTime(v, p, t.keys.times, time);
                    case 1:
                        hasColor = true;
                        return Color(v, p, color);
                    default:
                        return ReadCurve(v, p, curve);
                }
            });
        if (!ok) return false;
        // Unlike x and y of a bone key, a colour has no fallback, so each key must give one.
        if (!hasColor) return Fail(kp, "missing \"color\"");
        t.keys.curves.push_back(curve);
        t.values.push_back(color);
        return true;
    });
}

bool Reader::ReadAttachmentTimeline(element e, const Path& at, AttachmentTimeline& t) {
    return Keys(e, at, t.times, [&](element key, const Path& kp, float& time) {
        std::string_view name;
        bool hasName = false;
        const bool ok =
            Fields(key, kp, "an attachment key", {"time", "name"}, [&](int k, element v, const Path& p) {
                if (k == 0) return ReadKeyTime(v, p, t.times, time);
                hasName = true;
                // A null leaves name empty, and that empty entry stands for no attachment. It
                // cannot be confused with a real one, since Name refuses empty text.
                return v.is_null() || Name(v, p, name);
            });
        if (!ok) return false;
        if (!hasName) return Fail(kp, "missing \"name\" (use null for no attachment)");
        t.names.emplace_back(name);
        return true;
    });
}

bool Reader::ReadBoneTimelines(element e, const Path& at, int bone, Animation& anim) {
    return Fields(e, at, "a bone's timelines", {"rotate", "translate", "scale"},
                  [&](int k, element v, const Path& p) {
                      BoneTimeline t;
                      t.bone = bone;
                      // The key number is cast straight to the enum, so the key list above and the
                      // enumerators of Property must keep the same order: rotate, translate,
                      // scale.
                      t.property = BoneTimeline::Property(k);
                      if (!ReadBoneTimeline(v, p, t)) return false;
                      // Key times ascend, so the last one is the end of the timeline, and the
                      // longest timeline sets the duration. Timelines ending at 0.8 and 1.2 give
                      // 1.2. The time has to be read before t is moved away below.
                      anim.duration = std::max(anim.duration, t.keys.times.back());
                      anim.bones.push_back(std::move(t));
                      return true;
                  });
}

bool Reader::ReadSlotTimelines(element e, const Path& at, int slot, Animation& anim) {
    return Fields(e, at, "a slot's timelines", {"attachment", "color"}, [&](int k, element v, const Path& p) {
        if (k == 0) {
            AttachmentTimeline t;
            t.slot = slot;
            if (!ReadAttachmentTimeline(v, p, t)) return false;
            anim.duration = std::max(anim.duration, t.times.back());
            anim.attachments.push_back(std::move(t));
            return true;
        }
        ColorTimeline t;
        t.slot = slot;
        if (!ReadColorTimeline(v, p, t)) return false;
        anim.duration = std::max(anim.duration, t.keys.times.back());
        anim.colors.push_back(std::move(t));
        return true;
    });
}

bool Reader::ReadAnimation(element e, const Path& at, Animation& anim) {
    return Fields(e, at, "an animation", {"bones", "slots"}, [&](int k, element v, const Path& p) {
        if (k == 0) {
            return Named(v, p, [&](std::string_view boneName, element timelines, const Path& bp) {
                const int bone = data_->FindBone(boneName);
                if (bone < 0) return Fail(bp, "no bone named " + Quote(boneName));
                // A bone listed twice would end up with two sets of timelines, possibly for the
                // same property, and Named does not look for repeats.
                for (const BoneTimeline& t : anim.bones) {
                    if (t.bone == bone) return Fail(bp, "given twice");
                }
                return ReadBoneTimelines(timelines, bp, bone, anim);
            });
        }
        return Named(v, p, [&](std::string_view slotName, element timelines, const Path& sp) {
            const int slot = data_->FindSlot(slotName);
            if (slot < 0) return Fail(sp, "no slot named " + Quote(slotName));
            // Both lists have to be searched, because an earlier entry for this slot may have held
            // just "color" or just "attachment" and so left a trace in only one of them.
            for (const uint32_t id : {PropertyId(PropertyKind::SlotColor, slot),
                                      PropertyId(PropertyKind::SlotAttachment, slot)}) {
                for (const ColorTimeline& t : anim.colors) {
                    if (PropertyId(PropertyKind::SlotColor, t.slot) == id) return Fail(sp, "given twice");
                }
                for (const AttachmentTimeline& t : anim.attachments) {
                    if (PropertyId(PropertyKind::SlotAttachment, t.slot) == id)
                        return Fail(sp, "given twice");
                }
            }
            return ReadSlotTimelines(timelines, sp, slot, anim);
        });
    });
}

bool Reader::ReadAnimations(element e, const Path& at) {
    simdjson::dom::object obj;
    if (!Object(e, at, obj)) return false;
    // Mix pairs keep pointers into the vector: size it once.
    data_->animations.reserve(obj.size());
    return Named(e, at, [&](std::string_view name, element v, const Path& p) {
        if (name.empty()) return Fail(p, "an animation needs a name, got empty text");
        if (data_->FindAnimation(name)) return Fail(p, "another animation is already named " + Quote(name));
        // Filled as a local and pushed once it is complete, so FindAnimation does not return an
        // animation that is still being read.
        Animation anim;
        anim.name = name;
        if (!ReadAnimation(v, p, anim)) return false;
        // Called after the last timeline has been added, since ReadAnimation is what fills the
        // lists.
        anim.Index();
        data_->animations.push_back(std::move(anim));
        return true;
    });
}

// [SECTION] mix table

bool Reader::ReadMix(element e, const Path& at) {
    return Fields(e, at, "the mix table", {"default", "pairs"}, [&](int k, element v, const Path& p) {
        if (k == 0) return NumberAtLeast(v, p, 0, true, data_->defaultMix);
        return Elements(v, p, [&](element pair, const Path& pp) {
            // The null pointers double as "not given yet" marks for the checks below. The duration
            // has no such spare value, since 0 is allowed, and needs its own flag.
            MixPair mix{nullptr, nullptr, 0};
            bool hasDuration = false;
            const bool ok = Fields(pair, pp, "a mix pair", {"from", "to", "duration"},
                                   [&](int f, element fv, const Path& fp) {
                                       if (f == 2) {
                                           hasDuration = true;
                                           return NumberAtLeast(fv, fp, 0, true, mix.duration);
                                       }
                                       std::string_view name;
                                       if (!Name(fv, fp, name)) return false;
                                       // The pointer leads into data_->animations, so that vector
                                       // must not grow or be reordered after this point.
                                       const Animation* a = data_->FindAnimation(name);
                                       if (!a) return Fail(fp, "no animation named " + Quote(name));
                                       (f == 0 ? mix.from : mix.to) = a;
                                       return true;
                                   });
            if (!ok) return false;
            if (!mix.from) return Fail(pp, "missing \"from\"");
            if (!mix.to) return Fail(pp, "missing \"to\"");
            if (!hasDuration) return Fail(pp, "missing \"duration\"");
            for (const MixPair& other : data_->mixPairs) {
                // Names are unique, so comparing the pointers is enough. The pair is directed:
                // "walk" to "run" and "run" to "walk" may both be listed, each with its own
                // duration.
                if (other.from == mix.from && other.to == mix.to) {
                    return Fail(pp, "the pair " + Quote(mix.from->name) + " -> " + Quote(mix.to->name) +
                                        " is given twice");
                }
            }
            data_->mixPairs.push_back(mix);
            return true;
        });
    });
}

// [SECTION] entry points

// simdjson says what is wrong but not where; a second, slower pass over a file already known to
// be broken finds the line and column for the author.
struct SyntaxLocator : nlohmann::json_sax<nlohmann::json> {
    size_t position = 0;
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
        // nlohmann counts the characters read so far, including the one it stopped at, so the
        // offset of that character is one less.
        position = pos;
        message = ex.what();
        return false;
    }
};

std::string SyntaxError(std::string_view json, std::string_view fileName, simdjson::error_code code) {
    SyntaxLocator locator;
    // Strict mode also reports text left over after the end of the top value.
    const bool parsed =
        nlohmann::json::sax_parse(json.begin(), json.end(), &locator, nlohmann::json::input_format_t::json,
                                  /*strict=*/true);
    std::string out = std::string(fileName) + ": ";
    if (!parsed && locator.position > 0) {
        // Reading the end of the input counts as a character too, so a file that breaks off early
        // can give a position past its size; the clamp keeps the loop within the text.
        const size_t end = std::min(locator.position > 0 ? locator.position - 1 : 0, json.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (json[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 3:
        // syntax error while parsing array - unexpected '{'; expected ']'": keep the last part.
        std::string why = locator.message;
        // Each cut is made only if its mark is found, so a message of another shape is shown
        // longer but still whole. The example above ends up as: unexpected '{'; expected ']'.
        const size_t colon = why.find(": ");
        if (colon != std::string::npos) why = why.substr(colon + 2);
        const size_t dash = why.find(" - ");
        if (dash != std::string::npos) why = why.substr(dash + 3);
        out += "line " + std::to_string(line) + ", column " + std::to_string(column) + ": not valid JSON (" +
               why + ")";
    } else {
        // Reached when the second parser accepts the text or gives no position. The two parsers
        // need not agree on every input, so simdjson's own message is the fallback.
        out += std::string("not valid JSON (") + simdjson::error_message(code) + ")";
    }
    return out;
}

}  // namespace

LoadResult LoadSkeletonData(std::string_view json, std::string_view fileName, const SpriteResolver& sprites) {
    try {
        // The parser owns the parsed document. The elements and text views used by the Reader
        // point into it, so it has to stay alive until Run has returned.
        simdjson::dom::parser parser;
        // simdjson may read a little past the end of its input, so the text is copied into a
        // buffer with the padding it requires.
        const simdjson::padded_string padded(json);
        element root;
        const simdjson::error_code code = parser.parse(padded).get(root);
        if (code != simdjson::SUCCESS) {
            LoadResult r;
            r.error = SyntaxError(json, fileName, code);
            return r;
        }
        return Reader(fileName, sprites).Run(root);
    } catch (const std::exception& ex) {
        // Only allocation failures and the like get here; the reader itself reports by value.
        LoadResult r;
        // Turns the exception into an ordinary error result, so callers have one way to learn of a
        // failure: the error text.
        r.error = std::string(fileName) + ": could not be read (" + ex.what() + ")";
        return r;
    }
}

LoadResult LoadSkeletonFile(const std::string& path, const SpriteResolver& sprites) {
    LoadResult r;
    std::string text, error;
    // A file that cannot be read is reported in the same form as a bad one, with the path in
    // front. The same path serves as the file name in messages about the contents.
    if (!engine::ReadWholeFile(path, text, &error)) {
        r.error = path + ": " + error;
        return r;
    }
    return LoadSkeletonData(text, path, sprites);
}

}  // namespace skeleton
