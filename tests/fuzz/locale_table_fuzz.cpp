// libFuzzer target for the locale table reader: any bytes as "Locales/strings.csv". A table that
// loads must answer every query; one that does not must leave the table loaded before untouched.
// Not part of the test binary (tests/CMakeLists.txt leaves tests/fuzz/ out). Build and run from the
// source root:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -Isrc -o locale_table_fuzz \
//     tests/fuzz/locale_table_fuzz.cpp src/platform/device/localization.cpp \
//     src/platform/render/resources.cpp src/platform/render/texture_file.cpp \
//     src/platform/render/graphics.cpp src/platform/render/stb_impl.cpp \
//     -I/usr/include/stb $(pkg-config --cflags --libs sdl2 liblz4)
//   mkdir -p corpus && cp content/Locales/strings.csv corpus/ && ./locale_table_fuzz corpus
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/device/localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    ui::Localization loc;
    if (!loc.LoadFromText("key,en,id\nSave,Save,Simpan\n", "seed.csv")) std::abort();
    loc.Select("id");
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    if (!loc.LoadFromText(text, "strings.csv", &error)) {
        if (error.rfind("strings.csv:", 0) != 0) std::abort();  // every message names the file and line
        if (loc.Get("Save") != "Simpan" || loc.selected() != "id") std::abort();
        return 0;
    }
    if (loc.locales().empty()) std::abort();
    for (int i = 0; i < int(loc.locales().size()); ++i) {
        if (!loc.SelectIndex(i) || loc.selectedIndex() != i) std::abort();
        (void)loc.Get("Save");
        (void)loc.Get(text.substr(0, 16));
    }
    return 0;
}
