#pragma once
// The sound device, opened once per run by the game's start-up.
//
// Without a device (none on the machine, or the driver refuses) the game runs silently and
// otherwise the same: clips still load and know their length, sources still keep time and say
// whether they are playing; only the mixing is skipped. Tests run this way or on SDL's dummy driver.
#include <string>

namespace audio {

// Opens the mixer (44.1 kHz stereo). False with the reason in `error` when there is no sound;
// the caller carries on without it.
bool OpenAudioDevice(std::string* error = nullptr);
void CloseAudioDevice();
bool AudioDeviceOpen();

// A mixer channel of its own for one source; -1 without a device. Main thread only.
int AcquireChannel();
void ReleaseChannel(int channel);

}  // namespace audio
