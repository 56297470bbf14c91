/*
 * Turns the command line into an Options value, or into a message saying what is wrong with it.
 * ParseOptions walks argv once from left to right, and each option's branch reads its value
 * through small lambdas that share the loop index and the error string. Options with a fixed set
 * of answers are checked on the spot, four of them in ApplyPhotoOption. The first mistake ends the
 * parse and drops what was gathered so far; when an option with a value is repeated, the last one
 * wins.
 */
#include "app/options.h"

#include <cstdlib>
#include <string_view>

#include "platform/ads/simulated_ad_network.h"
#include "platform/device/local_clock.h"
#include "platform/device/services_sdk.h"

namespace app {

// The defaults quoted in this text are written by hand and not taken from Options, so a changed
// default has to be changed in both places.
const char* UsageText() {
    return "usage: dressup [options]\n"
           "  --headless            no window: offscreen video, software renderer, fixed 60 fps clock\n"
           "  --assets DIR          content pack root (default: the pack built beside the game)\n"
           "  --data-dir DIR        where the player's data lives (default: the system's app data folder)\n"
           "  --script FILE         play an automation script (docs/automation.md)\n"
           "  --shot-dir DIR        folder for the script's relative screenshot and dump paths\n"
           "  --frames N            quit after N frames\n"
           "  --frame-stats         at the end, print the mean time of one frame's update per scene\n"
           "  --scene NAME          open a scene directly (e.g. MainGame) after the settings are read\n"
           "  --slot N              character slot for --scene MainGame (counted from 0)\n"
           "  --view SKELETON       skeleton viewer, e.g. --view Skeletons/character.json\n"
           "  --window WxH          window size in pixels (default 450x800)\n"
           "  --offline             play without a network: ads cannot load or show\n"
           "  --ad-fill F           ad loads filled: always, never, or a probability 0..1 (default always)\n"
           "  --ad-load-seconds S   time an ad takes to load (default 1)\n"
           "  --safe-top PIXELS     simulate a notch: an unsafe band at the top of the screen\n"
           "  --screen WxH          device screen metrics in pixels (the frame stays 720x1280)\n"
           "  --store-update none|available  no store (default), or a scripted store offering an update\n"
           "  --store-update-frames N         frames the scripted store takes to start it (default 0)\n"
           "  --services-deps STATUS          services SDK dependency check: available (default), missing,\n"
           "                                  disabled, update-required or other\n"
           "  --services-deps-seconds S       time the dependency check takes (default 0)\n"
           "  --open-urls open|record  links go to the desktop's opener, or are only recorded\n"
           "                        (default: record with --headless, open otherwise)\n"
           "  --shuffle-seed N      the dress-up shuffle draws the same looks run after run (0 to "
           "4294967295)\n"

           "  --cache-dir DIR       where the temporary photo goes (default: the XDG cache folder)\n"
           "  --gallery-dir DIR     the pictures folder photos are saved in (default: the desktop's)\n"
           "  --gallery-permission P  the gallery's answer: granted (default), denied or ask\n"
           "  --app-settings yes|no whether the app's settings page can be opened (default yes)\n"
           "  --share open|record   the share sheet: a panel in the window, or only recorded (headless)\n"
           "  --photo-time STAMP    freeze the local time for photo names, yyyyMMdd-HHmmss\n"
           "  --import FILE         open character select and import the outfit of a photo\n";
}

namespace {
// Checks and stores the value of one of four options; ParseOptions has already read it from argv.
// Returns false with `error` filled and `o` untouched when the value is refused. The last branch
// takes any other name as --photo-time, so a name added to the caller's condition needs a branch
// of its own here.
bool ApplyPhotoOption(std::string_view a, const std::string& v, Options& o, std::string& error) {
    if (a == "--gallery-permission") {
        if (v != "granted" && v != "denied" && v != "ask") {
            error = "--gallery-permission needs granted, denied or ask, not \"" + v + "\"";
            return false;
        }
        o.galleryPermission = v;
    } else if (a == "--app-settings") {
        if (v != "yes" && v != "no") {
            error = "--app-settings needs yes or no, not \"" + v + "\"";
            return false;
        }
        o.appSettings = v == "yes";
    } else if (a == "--share") {
        if (v != "open" && v != "record") {
            error = "--share needs open or record, not \"" + v + "\"";
            return false;
        }
        o.share = v;
    } else {
        // The parsed stamp is used only as a check; the option keeps the text as it was typed.
        if (!device::ParseStamp(v)) {
            error =
                "--photo-time needs a local time yyyyMMdd-HHmmss, e.g. 20261224-183000, not \"" + v + "\"";
            return false;
        }
        o.photoTime = v;
    }
    return true;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next argument as this option's value. Moving `i` here makes the loop step over
        // it: with "--frames 10" at index 1, `i` becomes 2 and the loop goes on at 3. The argument
        // is taken whatever it looks like, so "-5" reaches the range checks below instead of being
        // read as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Reads a whole number from 0 to 1000000000 and writes `out` only on success. Since
        // negatives are refused, the -1 that `frames` starts with can only mean that the option
        // was not given.
        auto number = [&](int& out) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // A character left at `end` refuses text such as "12x". An empty value leaves nothing
            // at `end` either, so it needs its own test. The upper bound also catches the largest
            // long, which strtol returns on overflow, and keeps the cast to int exact.
            if (!end || *end || v.empty() || n < 0 || n > 1000000000) {
                error = std::string(a) + " needs a whole number, not \"" + v + "\"";
                return false;
            }
            out = int(n);
            return true;
        };
        // Both bounds are allowed values. The message prints them as ints, so they should be whole
        // numbers.
        auto decimal = [&](float& out, float lo, float hi) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            const float f = std::strtof(v.c_str(), &end);
            // The range is tested as "not inside" because strtof accepts "nan", for which every
            // comparison is false; testing f < lo || f > hi would let it through.
            if (v.empty() || !end || *end || !(f >= lo && f <= hi)) {
                error = std::string(a) + " needs a number from " + std::to_string(int(lo)) + " to " +
                        std::to_string(int(hi)) + ", not \"" + v + "\"";
                return false;
            }
            out = f;
            return true;
        };
        // WIDTHxHEIGHT, each at least 100.
        auto size = [&](int& w, int& h, const char* mistake) {
            std::string v;
            if (!value(v)) return false;
            // sscanf writes straight into the option's fields, so they may already have changed
            // when the check fails. That does no harm, because a failed parse returns no Options.
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 20000 ||
                h > 20000) {
                error = mistake;
                return false;
            }
            return true;
        };
        // Branches clear this instead of returning, and must have filled `error` when they do; the
        // test after the chain ends the parse.
        bool ok = true;
        if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--frame-stats")
            o.frameStats = true;
        else if (a == "--ad-fill") {
            std::string v;
            ok = value(v);
            if (ok && !ads::ParseAdFill(v, o.adFill)) {
                error = "--ad-fill needs always, never or a probability from 0 to 1, not \"" + v + "\"";
                ok = false;
            }
        } else if (a == "--ad-load-seconds")
            ok = decimal(o.adLoadSeconds, 0, 600);
        else if (a == "--safe-top")
            ok = decimal(o.safeTop, 0, 640);
        else if (a == "--screen")
            ok = size(o.screenWidth, o.screenHeight, "--screen needs WIDTHxHEIGHT in pixels, e.g. 1536x2048");
        else if (a == "--store-update") {
            std::string v;
            ok = value(v);
            if (ok && v != "none" && v != "available") {
                error = "--store-update needs none or available, not \"" + v + "\"";
                ok = false;
            }
            // Also runs after a refused value, when the result is dropped anyway.
            o.storeUpdate = v == "available";
        } else if (a == "--store-update-frames")
            ok = number(o.storeUpdateFrames);
        else if (a == "--services-deps") {
            ok = value(o.servicesDeps);
            // Only needed for the check: the option stores the status as text, and this parsed
            // form is thrown away.
            device::DependencyStatus status;
            if (ok && !device::ParseDependencyStatus(o.servicesDeps, status)) {
                error =
                    "--services-deps needs available, missing, disabled, update-required or other, not \"" +
                    o.servicesDeps + "\"";
                ok = false;
            }
        } else if (a == "--services-deps-seconds")
            ok = decimal(o.servicesDepsSeconds, 0, 600);
        else if (a == "--open-urls") {
            std::string v;
            ok = value(v);
            // Without this option the mode stays Default and Options::RecordsUrls decides by
            // `headless` when asked, so it makes no difference whether --headless comes before or
            // after.
            if (ok && v == "open")
                o.openUrls = Options::UrlMode::Open;
            else if (ok && v == "record")
                o.openUrls = Options::UrlMode::Record;
            else if (ok) {
                error = "--open-urls needs open or record, not \"" + v + "\"";
                ok = false;
            }
        } else if (a == "--cache-dir")
            ok = value(o.cacheDir);
        else if (a == "--gallery-dir")
            ok = value(o.galleryDir);
        else if (a == "--import")
            ok = value(o.importFile);
        else if (a == "--gallery-permission" || a == "--app-settings" || a == "--share" ||
                 a == "--photo-time") {
            std::string v;
            ok = value(v);
            if (ok && !ApplyPhotoOption(a, v, o, error)) ok = false;
        } else if (a == "--assets")
            ok = value(o.assets);
        else if (a == "--data-dir")
            ok = value(o.dataDir);
        else if (a == "--script")
            ok = value(o.script);
        else if (a == "--shot-dir")
            ok = value(o.shotDir);
        else if (a == "--frames")
            ok = number(o.frames);
        else if (a == "--scene")
            ok = value(o.scene);
        else if (a == "--slot")
            ok = number(o.slot);
        else if (a == "--view")
            ok = value(o.view);
        else if (a == "--shuffle-seed") {
            std::string v;
            ok = value(v);
            char* end = nullptr;
            // When the value is missing, `end` stays null and n is 0; the tests below look at `ok`
            // first.
            const unsigned long long n = ok ? std::strtoull(v.c_str(), &end, 10) : 0;
            // The minus sign is refused by hand because strtoull accepts it and wraps around:
            // "-18446744073709551615" would come out as 1 and pass the range check. Emptiness is
            // tested before v[0] is read. 4294967295 is the last value that fits the 32-bit seed;
            // 4294967296 is refused.
            if (ok && (v.empty() || v[0] == '-' || !end || *end || n > 0xffffffffull)) {
                error = "--shuffle-seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                ok = false;
            }
            // Any value stored here counts as a seed, 0 included; only an absent option leaves the
            // optional empty.
            if (ok) o.shuffleSeed = uint32_t(n);
        } else if (a == "--window")
            ok = size(o.windowWidth, o.windowHeight, "--window needs WIDTHxHEIGHT, e.g. 450x800");
        else if (a == "--help" || a == "-h") {
            // No value with an empty message means that help was asked for. Every other failure
            // leaves a message, so a caller can tell the two apart.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    // A photo is imported on character select.
    if (!o.importFile.empty() && o.scene.empty()) o.scene = "CharacterSelect";
    // The scene for an import is filled in after the loop, so an explicit --scene wins on either
    // side of --import: "--import a.png --scene Title" keeps Title. Scene names and slot limits
    // are not checked here; OpenSceneDirectly refuses bad ones once the world is there.
    return o;
}

}  // namespace app
