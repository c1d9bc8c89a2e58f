#include "platform/clips/clip_decoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/base/errors.h"
#include "platform/clips/module_file.h"
#include "platform/files/paths.h"

#ifndef BRINDOCK_CLIP_INTERFACE
#error "BRINDOCK_CLIP_INTERFACE is set by the build"
#endif

namespace platform {
namespace {

constexpr const char* kModuleName = "brindock_media.so";

std::string LoadError(const std::string& file, const std::string& what) {
  return "the media module " + file + " " + what;
}

// Loads the module once and keeps it for the rest of the run (the clips it opened use its
// code until they are gone). Null, with the reason, when it cannot be loaded.
OpenClipFunction Module(std::string& why) {
  static std::once_flag once;
  static OpenClipFunction open = nullptr;
  static std::string failure;
  std::call_once(once, [] {
    const std::vector<std::string> places = ClipDecoder::ModulePlaces();
    for (const std::string& place : places) {
      if (::access(place.c_str(), F_OK) != 0) continue;
      try {
        open = ClipDecoder::LoadModule(place);
      } catch (const Error& e) {
        failure = e.what();
      }
      return;
    }
    failure = std::string("the media module ") + kModuleName + " was not found (looked for";
    for (size_t i = 0; i < places.size(); ++i) failure += (i ? ", " : " ") + places[i];
    failure += ")";
  });
  why = failure;
  return open;
}

}  // namespace

std::vector<std::string> ClipDecoder::ModulePlaces() {
  const char* chosen = std::getenv("BRINDOCK_MEDIA_MODULE");
  if (chosen && *chosen) return {chosen};
  std::vector<std::string> places;
  // Code is loaded only from beside the program itself: never from the current folder, which
  // is what ExecutableFolder gives when the program's own file cannot be found.
  const std::string folder = ExecutableFolder();
  if (folder.front() == '/') {
    places.push_back(folder + kModuleName);
    places.push_back(folder + "../lib/brindock/" + kModuleName);
  }
  return places;
}

OpenClipFunction ClipDecoder::LoadModule(const std::string& file) {
  ModuleFile checked = OpenModuleFile(file);
  if (!checked.problem.empty())
    throw EMCIDeviceError(LoadError(file, "cannot be loaded: " + checked.problem));
  // The file checked is the file loaded, whatever its name has come to stand for since.
  const std::string loaded = DescriptorPath(checked.handle);
  ::dlerror();
  void* module = ::dlopen(loaded.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* error = ::dlerror();
    std::string why = error ? error : "not a loadable library";
    for (size_t at = 0; (at = why.find(loaded, at)) != std::string::npos; at += file.size())
      why.replace(at, loaded.size(), file);
    throw EMCIDeviceError(LoadError(file, "cannot be loaded: " + why));
  }
  // A library that is not this program's module is let go again; the one that is stays loaded.
  // The loader knows a library by the name it was opened under, and takes a later open of the
  // same name for the same library: while one opened as /proc/self/fd/N stays loaded, N is
  // kept open, so that no other file is given its name.
  struct Release {
    void* module;
    const std::string& name;
    FileHandle& descriptor;
    ~Release() {
      if (module) ::dlclose(module);
      if (void* still = ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        ::dlclose(still);
        static std::mutex mutex;
        static std::vector<FileHandle> kept;
        std::lock_guard<std::mutex> lock(mutex);
        kept.push_back(std::move(descriptor));
      }
    }
  } release{module, loaded, checked.handle};
  const auto* stamp = static_cast<const char*>(::dlsym(module, kInterfaceStampSymbol));
  if (!stamp) throw EMCIDeviceError(LoadError(file, "is not a clip module (no interface stamp)"));
  if (std::strcmp(stamp, BRINDOCK_CLIP_INTERFACE) != 0)
    throw EMCIDeviceError(
        LoadError(file, "was built for another version of the program (interface stamp differs)"));
  auto open = reinterpret_cast<OpenClipFunction>(::dlsym(module, kOpenClipSymbol));
  if (!open) throw EMCIDeviceError(LoadError(file, "has no clip decoder"));
  release.module = nullptr;
  return open;
}

ClipDecoder::ClipDecoder(const std::string& native_path) : path_(native_path) {
  std::string why;
  OpenClipFunction open = Module(why);
  if (!open) throw EMCIDeviceError("Cannot play the clip " + native_path + ": " + why);
  std::string error;
  source_.reset(open(native_path.c_str(), &error));
  if (!source_)
    throw EMCIDeviceError(error.empty() ? "Cannot play the clip " + native_path : error);
}

ClipDecoder::~ClipDecoder() = default;

}  // namespace platform
