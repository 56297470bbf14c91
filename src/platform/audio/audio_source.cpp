/*
 * Starts clips on the mixer and counts their time separately in Update, which never asks the mixer
 * whether a sound has ended.
 */
#include "platform/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/engine/world.h"
#include "platform/render/resources.h"

namespace audio {

AudioSource::~AudioSource() {
    if (channel_ >= 0) ReleaseChannel(channel_);
}

void AudioSource::Play() {
    if (!clip) return;
    if (!clip->arriving.empty() && world().hasResources()) PlayableClip(*clip, world().resources());
    playing_ = true;
    time_ = 0;
    ++playCount_;
    if (!AudioDeviceOpen() || !clip->chunk) return;
    // Taken at the first audible play, then kept until the destructor.
    if (channel_ < 0) channel_ = AcquireChannel();
    if (channel_ < 0) return;
    // Volume is read only here, so a later change waits for the next Play.
    Mix_Volume(channel_, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel_, clip->chunk, loop ? -1 : 0);
}

void AudioSource::Stop() {
    playing_ = false;
    if (channel_ >= 0 && AudioDeviceOpen()) Mix_HaltChannel(channel_);
}

void AudioSource::Update() {
    if (!playing_ || !clip) return;
    time_ += world().deltaTime();
    if (time_ < clip->length) return;
    // Zero length, as while the file is still arriving, ends even a looping source: fmod by 0
    // gives NaN. At length 2, 2.5 wraps to 0.5.
    if (loop && clip->length > 0)
        time_ = std::fmod(time_, clip->length);
    else
        playing_ = false;
}

}  // namespace audio
