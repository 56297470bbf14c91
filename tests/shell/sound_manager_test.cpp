// SoundManager: the two settings gate the two operations; music restarts its clip; one manager per
// run that survives screen changes; real mixing on SDL's dummy device.
#include "shell/sound_manager.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "support/game_world.h"

namespace {

using testing_support::GameWorld;
using testing_support::GameWorldOptions;

TEST(SoundManager, PlaysOnlyWhenItsSettingIsExactlyOne) {
    GameWorld g;
    shell::SoundManager& s = g.sound();
    ASSERT_TRUE(s.itemGetSound && s.playSound && s.titleSound && s.titleSfxSound && s.cameraSound);
    struct Case {
        int setting;
        bool plays;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        s.efxSource->Stop();
        s.musicSource->Stop();
        g.dm().soundOn = c.setting;
        g.dm().musicOn = c.setting;
        s.PlaySound(s.cameraSound);
        s.PlayMusic(s.titleSound);
        EXPECT_EQ(s.efxSource->isPlaying(), c.plays) << c.setting;
        EXPECT_EQ(s.musicSource->isPlaying(), c.plays) << c.setting;
    }
}

TEST(SoundManager, MusicLoopsAndAskingForTheSameClipStartsItAgain) {
    GameWorld g;
    shell::SoundManager& s = g.sound();
    s.PlayMusic(s.playSound);
    const float length = s.playSound->length;
    ASSERT_GT(length, 1);
    g.Seconds(length + 0.5f);
    EXPECT_TRUE(s.musicSource->isPlaying());  // looped round
    EXPECT_NEAR(s.musicSource->time(), 0.5f, 0.05f);
    s.PlayMusic(s.playSound);
    EXPECT_FLOAT_EQ(s.musicSource->time(), 0);
    // An effect plays once, and a new one cuts it.
    s.PlaySound(s.itemGetSound);
    s.PlaySound(s.cameraSound);
    EXPECT_EQ(s.efxSource->clip, s.cameraSound);
    g.Seconds(s.cameraSound->length + 0.1f);
    EXPECT_FALSE(s.efxSource->isPlaying());
}

TEST(SoundManager, OneManagerSurvivesScreenChangesAndALaterOneGoes) {
    GameWorldOptions o;
    o.scenes = [](engine::World& w) {
        w.RegisterScene("Later", [](engine::Scene& s) {
            s.world().CreateObject("LaterSound")->AddComponent<shell::SoundManager>();
        });
    };
    GameWorld g(o);
    shell::SoundManager* first = &g.sound();
    first->PlayMusic(first->playSound);
    g.Open("Later");
    EXPECT_EQ(shell::SoundManager::instance, first);
    EXPECT_EQ(g.world().Find("LaterSound"), nullptr);
    EXPECT_TRUE(first->musicSource->isPlaying());
}

TEST(SoundManager, MixesOnARealDevice) {
    // SDL's dummy driver mixes without a sound card, whatever the machine has.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::string why;
    if (!audio::OpenAudioDevice(&why)) GTEST_SKIP() << "no sound device: " << why;
    {
        GameWorld g;  // clips load into the mixer now that it is open
        shell::SoundManager& s = g.sound();
        ASSERT_NE(s.itemGetSound->chunk, nullptr);
        s.PlaySound(s.itemGetSound);
        s.PlayMusic(s.playSound);
        EXPECT_EQ(Mix_Playing(-1), 2);
        s.musicSource->Stop();
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
    audio::CloseAudioDevice();
}

}  // namespace
