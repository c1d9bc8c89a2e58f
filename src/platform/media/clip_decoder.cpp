/*
 * Opens clips through a decoder module loaded at run time with the first clip. The constructor
 * gets the open function from Module, which searches ModulePlaces, and keeps the source it
 * returns. A module that cannot be loaded and a clip that cannot be opened both end in
 * EMCIDeviceError.
 */
#include "platform/media/clip_decoder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "platform/errors.h"

namespace platform {
namespace {

constexpr const char* kModuleName = "brindock_media.so";

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  // readlink writes no terminating zero, so the length comes from its result.
  std::string path(buffer, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Loads the module once and keeps it for the rest of the run (the clips it opened use its
// code until they are gone). Null, with the reason, when it cannot be loaded.
OpenClipFunction Module(std::string& why) {
  static std::once_flag once;
  static OpenClipFunction open = nullptr;
  static std::string failure;
  // The outcome of the first call, good or bad, serves every later one: a failed load is not tried
  // again in this run.
  std::call_once(once, [] {
    for (const std::string& place : ClipDecoder::ModulePlaces()) {
      // Only an absent file moves the search on; one that exists but does not load, or lacks the
      // symbol, ends it with its own reason.
      if (::access(place.c_str(), F_OK) != 0) continue;
      void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!module) {
        const char* error = ::dlerror();
        failure = error ? error : place;
        return;
      }
      open = reinterpret_cast<OpenClipFunction>(::dlsym(module, kOpenClipSymbol));
      if (!open) failure = place + " has no clip decoder";
      return;
    }
    failure = std::string("the media module ") + kModuleName + " was not found";
  });
  why = failure;
  return open;
}

}  // namespace

std::vector<std::string> ClipDecoder::ModulePlaces() {
  std::vector<std::string> places;
  const std::string folder = ProgramFolder();
  if (!folder.empty()) places.push_back(folder + kModuleName);
#ifdef BRINDOCK_MEDIA_INSTALLED
  places.push_back(BRINDOCK_MEDIA_INSTALLED);
#endif
#ifdef BRINDOCK_MEDIA_MODULE
  places.push_back(BRINDOCK_MEDIA_MODULE);
#endif
  return places;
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
