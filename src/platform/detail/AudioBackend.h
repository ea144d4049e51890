// Which of the two sound implementations plays the game's sounds. The SDL backend calls
// UseMixerAudio(true) once Mix_OpenAudio has succeeded; without it (headless backend, no
// audio device) sounds load and validate the same way and "play" silently for their
// length on the platform clock, so channel queries behave alike everywhere.
#pragma once

void UseMixerAudio(bool enabled);
// Halts all playback and frees every mixer sample; call it before Mix_CloseAudio. Sounds
// and channels the game still holds stay valid and act like silent ones afterwards.
void ShutdownAudio();
// Silence at once, without a fade, and nothing asked for; ShutdownAudio calls it, and
// tests start from it.
void ForgetMusic();

// Test support: SDL_mixer on SDL's "dummy" audio driver, which mixes for real without a
// sound device, so the mixer implementation runs in unit tests. Starts with two mixer
// channels. StopDummyMixer returns to silent sounds.
bool StartDummyMixer();
void StopDummyMixer();
