#pragma once
// An application running on the headless backend, for in-process tests.
#include <memory>

#include "platform/application.h"
#include "platform/headless/headless_backend.h"

namespace testing_support {

struct HeadlessApp {
  explicit HeadlessApp(platform::DisplayInfo display = {}) {
    auto owned = std::make_unique<platform::HeadlessBackend>(display);
    backend = owned.get();
    app = std::make_unique<platform::Application>(std::move(owned));
  }
  platform::HeadlessBackend& Backend() { return *backend; }
  platform::Application& App() { return *app; }

  platform::HeadlessBackend* backend;  // owned by app
  std::unique_ptr<platform::Application> app;
};

}  // namespace testing_support
