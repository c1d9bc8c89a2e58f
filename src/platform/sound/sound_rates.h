#pragma once
// The sample rates a sound is played at, a WAV file's or a clip's track alike. Outside them it
// is refused: a damaged header could otherwise turn a short sound into days of sound. Header
// only: the media module, which links nothing of the program, checks its tracks with it too.
namespace platform {

inline constexpr int kMinSoundRate = 1000;
inline constexpr int kMaxSoundRate = 384000;

}  // namespace platform
