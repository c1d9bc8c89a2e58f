#include "support/screen_fixture.h"

#include "app/entrada.h"

namespace fixture {

void FrameRecorder::Present(platform::Form& form) {
  HeadlessBackend::Present(form);
  if (!form.Visible()) return;  // nothing of a hidden form reaches the screen
  frames.push_back(form.BackingSurface());
  captions.push_back(form.caption);
}

ScreenTest::ScreenTest() {
  store.WriteStandardFiles();
  store.WriteRoom("OUTSIDE", "Outside", "-", "01--",
                  {Zone{"N", 100, 100, 50, 40, "Door"}, Zone{"N", 300, 200, 60, 30, "NULL"}});
  store.WriteRoomPictures("OUTSIDE");
}

brindock::TPantalla& ScreenTest::Create() {
  if (!run_) {
    auto recorder = std::make_unique<FrameRecorder>();
    recorder_ = recorder.get();
    run_ = std::make_unique<HeadlessRun>(store, std::move(recorder));
  }
  screen = &run_->App().CreateForm<brindock::TPantalla>();
  return *screen;
}

brindock::TPantalla& ScreenTest::Prepare(const std::string& entrada) {
  Create();
  screen->Entrada = entrada;
  // As the program starts: prepared, shown, one direct paint (skipped after the set-up),
  // then the paint that showing asked for. Pointer tracking stays off until a test turns it
  // on, so that set-up moves do not light anything.
  brindock::AbrePantalla(*screen);
  screen->RatonActivo = false;
  screen->DeliverPaint();
  return *screen;
}

platform::Color ScreenTest::At(int x, int y) const {
  return screen->GetCanvas().Pixel(x, y);
}

}  // namespace fixture
