#include "app/options.h"

#include <cstdlib>
#include <string_view>

#include "platform/ads/simulated_ad_network.h"

namespace app {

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
           "  --open-urls open|record  links go to the desktop's opener, or are only recorded\n"
           "                        (default: record with --headless, open otherwise)\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](int& out) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || v.empty() || n < 0 || n > 1000000000) {
                error = std::string(a) + " needs a whole number, not \"" + v + "\"";
                return false;
            }
            out = int(n);
            return true;
        };
        auto decimal = [&](float& out, float lo, float hi) {
            std::string v;
            if (!value(v)) return false;
            char* end = nullptr;
            const float f = std::strtof(v.c_str(), &end);
            if (v.empty() || !end || *end || !(f >= lo && f <= hi)) {
                error = std::string(a) + " needs a number from " + std::to_string(int(lo)) + " to " +
                        std::to_string(int(hi)) + ", not \"" + v + "\"";
                return false;
            }
            out = f;
            return true;
        };
        bool ok = true;
        if (a == "--headless") o.headless = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--frame-stats") o.frameStats = true;
        else if (a == "--ad-fill") {
            std::string v;
            ok = value(v);
            if (ok && !ads::ParseAdFill(v, o.adFill)) {
                error = "--ad-fill needs always, never or a probability from 0 to 1, not \"" + v + "\"";
                ok = false;
            }
        } else if (a == "--ad-load-seconds") ok = decimal(o.adLoadSeconds, 0, 600);
        else if (a == "--safe-top") ok = decimal(o.safeTop, 0, 640);
        else if (a == "--open-urls") {
            std::string v;
            ok = value(v);
            if (ok && v == "open") o.openUrls = Options::UrlMode::Open;
            else if (ok && v == "record") o.openUrls = Options::UrlMode::Record;
            else if (ok) {
                error = "--open-urls needs open or record, not \"" + v + "\"";
                ok = false;
            }
        }
        else if (a == "--assets") ok = value(o.assets);
        else if (a == "--data-dir") ok = value(o.dataDir);
        else if (a == "--script") ok = value(o.script);
        else if (a == "--shot-dir") ok = value(o.shotDir);
        else if (a == "--frames") ok = number(o.frames);
        else if (a == "--scene") ok = value(o.scene);
        else if (a == "--slot") ok = number(o.slot);
        else if (a == "--view") ok = value(o.view);
        else if (a == "--window") {
            std::string v;
            ok = value(v);
            int w = 0, h = 0;
            if (ok && (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 100 || h < 100)) {
                error = "--window needs WIDTHxHEIGHT, e.g. 450x800";
                ok = false;
            }
            o.windowWidth = w, o.windowHeight = h;
        } else if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
        if (!ok) return std::nullopt;
    }
    return o;
}

}  // namespace app
