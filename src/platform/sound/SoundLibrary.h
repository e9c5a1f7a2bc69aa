// The machine's sound library (ALSA's libasound), loaded by the sound process when
// it starts: the few calls the speaker makes, declared here, so that the program
// builds without the library and maps it only where a tune is played.
#pragma once

#include <optional>

namespace vexo {

// The library's own objects, only ever held by pointer.
struct PcmDevice;
struct PcmSoftwareParams;

using PcmFrames = long;
using PcmFrameCount = unsigned long;

enum class PcmState : int {
  Open,
  Setup,
  Prepared,
  Running,
  Underrun,
  Draining,
  Paused,
  Suspended,
  Disconnected
};

inline constexpr int kPcmPlayback = 0;
inline constexpr int kPcmNonBlocking = 1;
// 16-bit signed samples in the machine's own byte order.
inline constexpr int kPcmFormatS16 = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 2 : 3;
inline constexpr int kPcmInterleaved = 3;

struct SoundLibrary {
  int (*open)(PcmDevice** device, const char* name, int stream, int mode);
  int (*setParams)(PcmDevice* device, int format, int access, unsigned channels, unsigned rate,
                   int softResample, unsigned latencyMicroseconds);
  int (*softwareParamsMalloc)(PcmSoftwareParams** params);
  void (*softwareParamsFree)(PcmSoftwareParams* params);
  int (*softwareParamsCurrent)(PcmDevice* device, PcmSoftwareParams* params);
  int (*softwareParamsGetBoundary)(const PcmSoftwareParams* params, PcmFrameCount* boundary);
  int (*softwareParamsSetSilenceThreshold)(PcmDevice* device, PcmSoftwareParams* params,
                                           PcmFrameCount frames);
  int (*softwareParamsSetSilenceSize)(PcmDevice* device, PcmSoftwareParams* params, PcmFrameCount frames);
  int (*softwareParams)(PcmDevice* device, PcmSoftwareParams* params);
  PcmState (*state)(PcmDevice* device);
  int (*delay)(PcmDevice* device, PcmFrames* frames);
  int (*drop)(PcmDevice* device);
  int (*prepare)(PcmDevice* device);
  PcmFrames (*writeInterleaved)(PcmDevice* device, const void* samples, PcmFrameCount frames);
  int (*recover)(PcmDevice* device, int error, int silent);
  int (*start)(PcmDevice* device);
  int (*close)(PcmDevice* device);
};

inline constexpr const char* kSoundLibraryName = "libasound.so.2";

// Loads the library for the rest of the process; nothing when it is not
// installed or lacks one of the calls.
std::optional<SoundLibrary> LoadSoundLibrary(const char* name = kSoundLibraryName);

}  // namespace vexo
