// libFuzzer target for the automation script reader: any bytes as a script. A script either loads
// or is refused with a message naming its line; one that loads (and writes no files) then runs
// against an empty world, frame by frame, and its state dump is built.
// Built by `./dev fuzz automation_script`.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/automation.h"
#include "platform/engine/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    engine::World world;
    engine::Automation automation(world, nullptr, "");
    std::string error;
    if (!automation.LoadScriptText(text, "fuzz.script", &error)) {
        if (error.rfind("fuzz.script:", 0) != 0) std::abort();
        if (error.find('\0') != std::string::npos) std::abort();
        return 0;
    }
    // "shot" and "dump" write files wherever the script says: such a script is only read, never run.
    if (text.find("shot") != std::string::npos || text.find("dump") != std::string::npos) return 0;
    // Waits are bounded by the reader; a few hundred frames are enough to pass every command that
    // does not wait long, and the bound keeps each input fast.
    for (int frame = 0; frame < 300 && !automation.finished() && !world.quitRequested(); ++frame) {
        automation.BeforeFrame();
        world.Step();
        automation.AfterFrame();
    }
    (void)automation.Dump().dump();
    return 0;
}
