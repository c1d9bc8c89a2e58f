/*
 * Keeps live scopes as a stack linked through previous_, with g_scope on top, so they must end in
 * reverse order.
 */
#include "platform/files/folders.h"

namespace platform {
namespace {

FolderScope* g_scope = nullptr;

}  // namespace

const Folders* ActiveFolders() {
  return g_scope ? &g_scope->Get() : nullptr;
}

FolderScope::FolderScope(Folders folders) : folders_(std::move(folders)), previous_(g_scope) {
  g_scope = this;
}

FolderScope::~FolderScope() {
  g_scope = previous_;
}

}  // namespace platform
