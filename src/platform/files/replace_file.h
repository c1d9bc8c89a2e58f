#pragma once
// Replacing a small file whole (the saved selections) so that the player never loses it.
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/errors.h"

namespace platform {

// Writes `bytes` as the whole new content of the file at a store path.
//
// - The bytes go to a temporary file beside the file, are flushed to the disk, and the
//   temporary file is renamed over the file: a crash, a full disk or a write error never
//   leaves a short file in place of the old one.
// - When no temporary file can be made beside an existing file that can be written (its
//   folder is write-protected), the file is overwritten in place.
// - A symbolic link is written through: its final target is replaced, in the target's own
//   folder, and the link stays. With `inside` given (a native folder), a file whose real
//   place, links followed, is not in that folder or below it is never written, nor is
//   anything made beside it: ELinkOutsideFolder is raised and the link and its target stay as
//   they are.
// - The new file is never more permissive than the one it replaces and never writable by
//   everyone; a new file gets 0644 less the process's umask.
// - Something that is not a regular file (a FIFO, a device, a folder) is never replaced, nor
//   is a file that cannot be written; a missing folder is not created.
//
// Raises EFCreateError ("Cannot create file <path>") when the file was not written; the old
// content is then intact unless the in-place write itself failed part way.
void ReplaceFile(const std::string& store_path, std::string_view bytes,
                 const std::string& inside = {});

// The same, with the content made by `contents` only once the file is known to be writable
// (the store changes what it saves as it saves it).
void ReplaceFile(const std::string& store_path, const std::function<std::string()>& contents,
                 const std::string& inside = {});

// The same for a path already resolved (ResolvePath): it reads none of the folders the
// program's main thread has set, so another thread can save through it, with the paths
// resolved beforehand on the main thread.
void ReplaceResolvedFile(const std::string& native_path,
                         const std::function<std::string()>& contents,
                         const std::string& inside = {});

// "Not written: <path> leads to <target>, outside <folder>".
class ELinkOutsideFolder : public EFCreateError {
 public:
  ELinkOutsideFolder(const std::string& store_path, const std::string& target,
                     const std::string& folder)
      : EFCreateError("Not written: " + store_path + " leads to " + target + ", outside " +
                      folder) {}
};

}  // namespace platform
