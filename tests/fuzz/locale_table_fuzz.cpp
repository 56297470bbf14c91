// libFuzzer target for the locale table reader: any bytes as "Locales/strings.csv". A table that
// loads must answer every query; one that does not must leave the table loaded before untouched.
// Built and run by `./dev fuzz locale_table`
// (seeds in tests/fuzz/corpus/locale_table/).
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
