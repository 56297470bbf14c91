/*
 * Opens and closes the SDL mixer and lends out its channels by number. Until OpenAudioDevice
 * succeeds, AcquireChannel gives -1 and ReleaseChannel does nothing. Released numbers wait in a
 * free list, which is used up before the mixer is asked for another channel.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace audio {

namespace {
bool open = false;
// True only if this code started SDL's audio, so closing leaves alone a subsystem that was already
// running.
bool initedSubsystem = false;
int channelCount = 0;
std::vector<int> freeChannels;
}  // namespace

bool OpenAudioDevice(std::string* error) {
    if (open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        initedSubsystem = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        if (initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO), initedSubsystem = false;
        return false;
    }
    // Channels are handed out one per source; none are mixed until a source asks.
    Mix_AllocateChannels(0);
    channelCount = 0;
    freeChannels.clear();
    open = true;
    return true;
}

void CloseAudioDevice() {
    if (!open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    open = false;
    channelCount = 0;
    freeChannels.clear();
    if (initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO), initedSubsystem = false;
}

bool AudioDeviceOpen() { return open; }

int AcquireChannel() {
    if (!open) return -1;
    if (!freeChannels.empty()) {
        const int c = freeChannels.back();
        freeChannels.pop_back();
        return c;
    }
    // With two channels and none free, this grows the mixer to three and returns 2, the new
    // channel's index.
    Mix_AllocateChannels(channelCount + 1);
    return channelCount++;
}

void ReleaseChannel(int channel) {
    // A source may be destroyed after the device has closed, and its old number is then ignored.
    if (!open || channel < 0 || channel >= channelCount) return;
    Mix_HaltChannel(channel);
    freeChannels.push_back(channel);
}

}  // namespace audio
