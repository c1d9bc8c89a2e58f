/*
 * Reads a batch of files on one background task and hands each out by path. The task fills a
 * vector of its own and touches no shared state; its result reaches `ready` only when a later
 * call, holding the mutex, settles the future. So each public call, ReadFilesAhead included, first
 * waits for a batch that is still running.
 */
#include "platform/files/read_ahead.h"

#include <algorithm>
#include <future>
#include <mutex>

#include "platform/files/file_read.h"
#include "platform/files/paths.h"

namespace platform {
namespace {

// What may be held read ahead at once: a store's first pictures take a few megabytes; files
// beyond this are read by their loads, one at a time.
constexpr std::size_t kMaxTotalBytes = 16u << 20;

struct Entry {
  std::string native;
  FileStamp stamp;
  ReadAhead data;
};

struct State {
  std::mutex mutex;
  std::future<std::vector<Entry>> reading;
  std::vector<Entry> ready;

  // Only under the mutex.
  void Settle() {
    // get() blocks until the task ends and leaves the future invalid, so settling again does
    // nothing and `ready` keeps its entries.
    if (reading.valid()) ready = reading.get();
  }
  ~State() {
    if (reading.valid()) reading.wait();
  }
};

State& Shared() {
  static State state;
  return state;
}

std::optional<Entry> ReadOne(const std::string& native, std::size_t max_bytes) {
  const OpenedFile file = OpenRegularFile(native);
  struct stat before {};
  if (file.status != FileStatus::Ok || ::fstat(file.handle.Get(), &before) != 0 ||
      before.st_size < 0 || static_cast<unsigned long long>(before.st_size) > max_bytes)
    return std::nullopt;
  Entry entry{native, StampOf(before), {}};
  entry.data.size = static_cast<std::size_t>(before.st_size);
  entry.data.bytes.reset(new unsigned char[entry.data.size]);
  if (!ReadExactly(file.handle.Get(), entry.data.bytes.get(), entry.data.size)) return std::nullopt;
  // Changed while it was read: not the file the stamp names.
  struct stat after {};
  if (::fstat(file.handle.Get(), &after) != 0 || !(StampOf(after) == entry.stamp))
    return std::nullopt;
  return entry;
}

}  // namespace

void ReadFilesAhead(std::vector<std::string> native_paths, std::size_t max_bytes) {
  State& state = Shared();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.Settle();
  // Entries nobody took would otherwise stay in memory beside the new batch, beyond the total
  // limit.
  state.ready.clear();
  state.reading = std::async(std::launch::async, [paths = std::move(native_paths), max_bytes] {
    std::vector<Entry> read;
    std::size_t total = 0;
    for (const std::string& native : paths) {
      if (total >= kMaxTotalBytes) break;
      // The limit shrinks by what is already held: with 10 MiB read, a 7 MiB file is skipped, but
      // a later one of 5 MiB still fits if max_bytes allows it.
      if (auto entry = ReadOne(native, std::min(max_bytes, kMaxTotalBytes - total))) {
        total += entry->data.size;
        read.push_back(std::move(*entry));
      }
    }
    return read;
  });
}

std::optional<ReadAhead> TakeReadAhead(const std::string& native, const struct stat& opened) {
  State& state = Shared();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.Settle();
  for (auto it = state.ready.begin(); it != state.ready.end(); ++it) {
    if (it->native != native) continue;
    std::optional<ReadAhead> taken;
    if (it->stamp == StampOf(opened)) taken = std::move(it->data);
    // Erased even when the stamp differs: the caller then gets nullopt and the outdated bytes are
    // freed.
    state.ready.erase(it);
    return taken;
  }
  return std::nullopt;
}

void DropReadAhead() {
  State& state = Shared();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.Settle();
  state.ready.clear();
}

}  // namespace platform
