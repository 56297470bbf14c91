// The UI side of the pack: each group of pictures and sounds is independent, so each gets a thread.
#include "ui_pack.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace contentgen {

// Draws all groups at once into the same writer, waits for every thread, then throws one exception
// naming the groups that failed, so one failure does not stop the others.
void DrawUiPack(PackWriter& w) {
    struct Group {
        const char* name;
        void (*draw)(PackWriter&);
    };
    static constexpr Group kGroups[] = {
        {"ui art", DrawUiArt},
        {"audio", DrawAudio},
        {"backgrounds", DrawBackgrounds},
        {"pets", DrawPets},
        {"splash", DrawSplash},
        {"effects", DrawEffects},
        {"stylist tools", DrawStylistArt},
    };
    // One slot per group, sized before any thread starts, so the threads write separate strings
    // without a lock.
    std::vector<std::string> failures(std::size(kGroups));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::size(kGroups); ++i)
        threads.emplace_back([&, i] {
            // An exception escaping a thread would end the program through std::terminate.
            try {
                kGroups[i].draw(w);
            } catch (const std::exception& e) {
                failures[i] = std::string(kGroups[i].name) + ": " + e.what();
            }
        });
    for (auto& t : threads) t.join();
    std::string all;
    // Messages follow table order, whichever thread finished first: "audio: x; pets: y".
    for (const auto& f : failures)
        if (!f.empty()) all += (all.empty() ? "" : "; ") + f;
    if (!all.empty()) throw std::runtime_error(all);
}

}  // namespace contentgen
