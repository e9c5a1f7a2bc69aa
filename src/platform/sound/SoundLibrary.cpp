#include "platform/sound/SoundLibrary.h"

#include <dlfcn.h>

namespace vexo {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function*& function) {
  void* symbol = dlsym(library, name);
  function = reinterpret_cast<Function*>(symbol);
  return symbol != nullptr;
}

}  // namespace

std::optional<SoundLibrary> LoadSoundLibrary(const char* name) {
  // Never closed: the process that loads it ends with it.
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  SoundLibrary calls{};
  const bool found =
      Find(library, "snd_pcm_open", calls.open) && Find(library, "snd_pcm_set_params", calls.setParams) &&
      Find(library, "snd_pcm_sw_params_malloc", calls.softwareParamsMalloc) &&
      Find(library, "snd_pcm_sw_params_free", calls.softwareParamsFree) &&
      Find(library, "snd_pcm_sw_params_current", calls.softwareParamsCurrent) &&
      Find(library, "snd_pcm_sw_params_get_boundary", calls.softwareParamsGetBoundary) &&
      Find(library, "snd_pcm_sw_params_set_silence_threshold", calls.softwareParamsSetSilenceThreshold) &&
      Find(library, "snd_pcm_sw_params_set_silence_size", calls.softwareParamsSetSilenceSize) &&
      Find(library, "snd_pcm_sw_params", calls.softwareParams) &&
      Find(library, "snd_pcm_state", calls.state) && Find(library, "snd_pcm_delay", calls.delay) &&
      Find(library, "snd_pcm_drop", calls.drop) && Find(library, "snd_pcm_prepare", calls.prepare) &&
      Find(library, "snd_pcm_writei", calls.writeInterleaved) &&
      Find(library, "snd_pcm_recover", calls.recover) && Find(library, "snd_pcm_start", calls.start) &&
      Find(library, "snd_pcm_close", calls.close);
  if (!found) {
    dlclose(library);
    return std::nullopt;
  }
  return calls;
}

}  // namespace vexo
