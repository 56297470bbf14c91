// The desktop's share panel speaks the game's language: its texts come from the locale table and
// follow a change of language while it is open; without a table it shows its English.
#include "platform/device/share_sheet.h"

#include <gtest/gtest.h>

#include "platform/device/localization.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace device {
namespace {

constexpr const char* kTable =
    "key,en,id,ja\n"
    "Share,Share,Bagikan,シェア\n"
    "ShareOpen,Open in the image viewer,Buka di penampil gambar,画像ビューアで開く\n"
    "ShareFolder,Show in its folder,Tampilkan di folder,フォルダで表示\n"
    "ShareCopy,Copy its path,Salin lokasinya,場所をコピー\n"
    "Close,Close,Tutup,閉じる\n";

std::string Shown(engine::World& world, const char* name) {
    engine::GameObject* go = world.Find(name);
    auto* t = go ? go->GetComponent<ui::Text>() : nullptr;
    return t ? t->shownText() : "<none>";
}

TEST(DesktopSharePanel, ShowsTheGamesLanguageAndFollowsAChange) {
    struct Case {
        const char* locale;  // "" for no table
        const char* title;
        const char* open;
        const char* close;
    };
    const Case cases[] = {
        {"", "Share", "Open in the image viewer", "Close"},
        {"en", "Share", "Open in the image viewer", "Close"},
        {"id", "Bagikan", "Buka di penampil gambar", "Tutup"},
        {"ja", "シェア", "画像ビューアで開く", "閉じる"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(*k.locale ? k.locale : "no table");
        engine::FixedClock clock{1.0 / 60};
        engine::World world({.resources = nullptr, .prefs = nullptr, .presenter = nullptr, .clock = &clock});
        std::shared_ptr<ui::Localization> loc;
        if (*k.locale) {
            loc = std::make_shared<ui::Localization>();
            ASSERT_TRUE(loc->LoadFromText(kTable, "strings.csv"));
            ASSERT_TRUE(loc->Select(k.locale));
        }
        DesktopShareSheet sheet(world, loc);
        sheet.Share({.files = {"/tmp/Screenshot_x.png"}, .subject = "", .text = "", .name = ""});
        EXPECT_EQ(Shown(world, "ShareTitleText"), k.title);
        EXPECT_EQ(Shown(world, "ShareOpenButtonText"), k.open);
        EXPECT_EQ(Shown(world, "ShareCloseButtonText"), k.close);
        EXPECT_EQ(Shown(world, "ShareFileText"), "Screenshot_x.png");
        if (loc) {
            ASSERT_TRUE(loc->Select("id"));
            EXPECT_EQ(Shown(world, "ShareFolderButtonText"), "Tampilkan di folder") << "after a change";
        }
    }
}

}  // namespace
}  // namespace device
