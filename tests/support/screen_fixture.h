#pragma once
// A store screen on the headless backend over a small fixture store, for the store tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "screen/pantalla.h"
#include "support/fixture_store.h"

namespace fixture {

// A headless backend that keeps a copy of every frame it presents.
class FrameRecorder : public platform::HeadlessBackend {
 public:
  FrameRecorder() { keep_frames = false; }  // the copies below replace the backend's own
  std::vector<platform::Surface> frames;
  std::vector<std::string> captions;  // the caption of the form of each frame
  void Present(platform::Form& form) override;
};

// The standard store plus the room "OUTSIDE" (title "Outside", panel buttons "01--") with
// two zones: A at (100, 100) 50 x 40, hint "Door", command "N"; B at (300, 200) 60 x 30,
// no hint, command "N".
class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest();

  // Makes the headless application (once) and the screen, sets its entry, runs
  // PreparaEntrada and shows and paints the screen as the program does at start. Tests that
  // need other rooms write them first.
  brindock::TPantalla& Prepare(const std::string& entrada = "OUTSIDE");
  // The screen form without PreparaEntrada.
  brindock::TPantalla& Create();

  platform::Color At(int x, int y) const;  // the screen's backing canvas
  FrameRecorder& Frames() { return *recorder_; }
  platform::HeadlessBackend& Backend() { return run_->Backend(); }

  FixtureStore store;
  brindock::TPantalla* screen = nullptr;

 private:
  FrameRecorder* recorder_ = nullptr;
  std::unique_ptr<HeadlessRun> run_;
};

}  // namespace fixture
