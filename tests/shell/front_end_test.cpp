// The splash and title screens: the splash's timeline on the fixed clock, its fade, the logo sound
// following the music setting, a restart from frame 00 when enabled again; the title's sounds by
// the settings, the idle loop, the back key and the two links.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/ui.h"
#include "shell/splash.h"
#include "shell/title.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;
using Type = engine::InputEvent::Type;

GameWorldOptions SplashStart() {
    GameWorldOptions o;
    o.splash = true;
    return o;
}

shell::Splash* SplashOf(GameWorld& g) { return g.world().FindObjectOfType<shell::Splash>(); }

TEST(SplashScreen, PlaysFortyTwoFramesThenFadesToBlackAndOpensTheTitle) {
    GameWorld g(SplashStart());
    shell::Splash* s = SplashOf(g);
    ASSERT_NE(s, nullptr);
    g.Frames(1);
    EXPECT_EQ(g.prefs().GetString("gameVer"), "1.0.5");  // settled in the first frame
    EXPECT_FLOAT_EQ(s->logoScale(), 0.25f);

    // 0.1 s, then frame 00 with the sound; each frame holds for 1/30 s (3 frames at 60 Hz, as the
    // single-precision 1/30 is a hair over 2/60).
    int frame = 1;
    while (s->seq() < 0 && frame < 60) g.Frames(1), ++frame;
    EXPECT_EQ(frame, 7);
    EXPECT_EQ(s->SplashAudio->playCount(), 1);
    ASSERT_TRUE(s->SplashImage->sprite);
    EXPECT_EQ(s->SplashImage->sprite->name, "Sprites/Splash/00");
    g.Frames(3);
    EXPECT_EQ(s->seq(), 1);

    while (!s->fading() && frame < 400) g.Frames(1), ++frame;
    EXPECT_EQ(s->seq(), 41);
    EXPECT_EQ(s->SplashImage->sprite->name, "Sprites/Splash/41");
    // Logo and background go down together by the frame time; the background keeps its alpha.
    const engine::Color logo = s->logoColor(), bg = s->backgroundColor();
    g.Frames(1);
    EXPECT_NEAR(s->logoColor().a, logo.a - 1.f / 60, 1e-4);
    EXPECT_NEAR(s->backgroundColor().r, bg.r - 1.f / 60, 1e-4);
    EXPECT_FLOAT_EQ(s->backgroundColor().a, 1.f);
    EXPECT_EQ(s->cam->backgroundColor, s->backgroundColor());

    float lastTime = s->time();
    while (g.world().activeScene()->name() == "Splash" && frame < 600) {
        lastTime = SplashOf(g) ? SplashOf(g)->time() : lastTime;
        g.Frames(1), ++frame;
    }
    EXPECT_EQ(g.world().activeScene()->name(), "Title");
    EXPECT_LE(lastTime, 0.f);  // the fade ran until no time was left
    EXPECT_GT(frame, 200);     // about 3.7 s on this clock, never a cut-short 3.0 s
    EXPECT_LT(frame, 240);
}

TEST(SplashScreen, TheLogoSoundFollowsTheMusicSetting) {
    struct Case {
        int music, sound, plays;
    };
    for (const Case c : {Case{1, 0, 1}, Case{0, 1, 0}}) {
        GameWorld first(SplashStart());
        first.prefs().SetString("gameVer", "1.0.5");  // a later run: the settings are read back
        first.prefs().SetInt("characterSlotMax", 2);
        first.prefs().SetInt("musicOn", c.music);
        first.prefs().SetInt("soundOn", c.sound);
        first.Restart();
        first.Frames(20);
        EXPECT_EQ(SplashOf(first)->SplashAudio->playCount(), c.plays) << "music " << c.music;
    }
}

TEST(SplashScreen, EnabledAgainItStartsOverFromFrameZero) {
    GameWorld g(SplashStart());
    shell::Splash* s = SplashOf(g);
    g.Frames(40);
    ASSERT_GT(s->seq(), 5);
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_EQ(s->seq(), -1);
    g.Frames(7);
    EXPECT_EQ(s->seq(), 0);
    EXPECT_EQ(s->SplashImage->sprite->name, "Sprites/Splash/00");
}

shell::Title* TitleOf(GameWorld& g) { return g.world().FindObjectOfType<shell::Title>(); }

TEST(TitleScreen, PlaysItsSoundsAndTheIdleLoop) {
    GameWorld g;
    g.Open("Title");
    EXPECT_EQ(g.dm().gameState, data::DataManager::Title);
    EXPECT_EQ(g.sound().efxSource->clip, g.sound().titleSfxSound);
    EXPECT_EQ(g.sound().efxSource->playCount(), 1);
    EXPECT_EQ(g.sound().musicSource->clip, g.sound().titleSound);
    EXPECT_TRUE(g.sound().musicSource->isPlaying());
    g.Frames(2);
    skeleton::SkeletonGraphic* view = TitleOf(g)->skeletonView;
    skeleton::TrackEntry* t = view->state().GetCurrent(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->AnimationName(), "idle_02");
    EXPECT_TRUE(t->loop);
    EXPECT_EQ(view->skeleton().GetSkin()->Name(), "default");
}

TEST(TitleScreen, SoundOffSilencesTheEffectButNotTheMusic) {
    GameWorld g;
    g.dm().soundOn = 0;
    g.Open("Title");
    EXPECT_EQ(g.sound().efxSource->playCount(), 0);
    EXPECT_TRUE(g.sound().musicSource->isPlaying());
    g.dm().soundOn = 1;
    g.dm().musicOn = 0;
    g.sound().musicSource->Stop();
    g.Open("Title");
    EXPECT_EQ(g.sound().efxSource->playCount(), 1);
    EXPECT_FALSE(g.sound().musicSource->isPlaying());
}

TEST(TitleScreen, BackKeyAsksToQuitAndClosesTheQuestion) {
    GameWorld g;
    g.Open("Title");
    g.world().QueueInput({Type::BackKey, {}});
    g.Frames(1);
    EXPECT_TRUE(g.dm().isPopup);
    EXPECT_TRUE(g.Visible("QuitYesButton"));
    g.world().QueueInput({Type::BackKey, {}});
    g.Frames(1);
    EXPECT_FALSE(g.dm().isPopup);
    EXPECT_FALSE(g.world().quitRequested());
}

TEST(TitleScreen, LinksOpenTheMakersPagesAndStartGoesToCharacterSelect) {
    GameWorld g;
    g.Open("Title");
    ASSERT_TRUE(g.Tap("ShortVideoButton"));
    ASSERT_TRUE(g.Tap("VideoButton"));
    EXPECT_EQ(g.openedUrls(), (std::vector<std::string>{GameWorld::kShortVideoLink, GameWorld::kVideoLink}));
    ASSERT_TRUE(g.Tap("TitleStartButton"));
    g.Frames(1);
    EXPECT_EQ(g.world().activeScene()->name(), "CharacterSelect");
}

// "Tap to start": a tap anywhere on the stage starts, but not one that a button or an open popup
// takes.
TEST(TitleScreen, ATapOnTheStageStartsAndButtonsAndPopupsKeepTheirOwn) {
    struct Case {
        const char* name;
        std::vector<std::string> taps;
        std::vector<engine::Vec2> points;  // tapped after the named objects
        bool starts;
    };
    const Case cases[] = {
        {"the empty stage", {}, {{360, 900}}, true},
        {"the character", {}, {{360, 640}}, true},
        {"the tap-to-start line", {"TapToStart"}, {}, true},
        {"a link", {"ShortVideoButton"}, {}, false},
        {"the settings, then the stage behind the panel", {"TitleSettingButton"}, {{40, 600}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameWorld g;
        g.Open("Title");
        for (const std::string& name : k.taps) ASSERT_TRUE(g.Tap(name));
        for (engine::Vec2 p : k.points) {
            g.world().QueueInput({Type::PointerDown, p});
            g.Frames(1);
            g.world().QueueInput({Type::PointerUp, p});
            g.Frames(1);
        }
        g.Frames(1);
        EXPECT_EQ(g.world().activeScene()->name(), k.starts ? "CharacterSelect" : "Title");
    }
}

// The links look like links: a name under each in the player's language, saying where it goes.
TEST(TitleScreen, EachLinkIsNamedUnderItsButton) {
    GameWorld g;
    g.Open("Title");
    for (auto [button, label, key] :
         {std::tuple{"ShortVideoButton", "ShortVideoLabelText", "LinkShortVideos"},
          std::tuple{"VideoButton", "VideoLabelText", "LinkVideoChannel"}}) {
        SCOPED_TRACE(button);
        engine::GameObject* text = g.world().Find(label);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<ui::Text>()->localizationKey, key);
        const ui::Rect b = ui::RectOf(*g.world().Find(button)), l = ui::RectOf(*text);
        EXPECT_LE(std::abs(b.center().x - l.center().x), 4.f) << "under its button";
        EXPECT_LE(l.yMax(), b.y + 1) << "below its button";
    }
}

}  // namespace
