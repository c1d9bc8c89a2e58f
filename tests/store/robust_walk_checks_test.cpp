// The random walk's checks fail on a screen that is wrong: each case breaks one invariant on a
// healthy room and must be reported, and the healthy room itself passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/window/application.h"
#include "platform/window/system.h"
#include "robust_walk_checks.h"
#include "support/harness.h"

namespace brindock {
namespace {

using Boxes = std::vector<platform::HeadlessBackend::Box>;

struct WrongCase {
  std::string label;
  std::function<void(TPantalla&, Boxes&)> spoil;
  bool dialog_up;
  std::string problem;  // the start of the one line expected; empty for none
};

class RobustWalkChecks : public fixture::HarnessTest {};

TEST_F(RobustWalkChecks, EachBrokenInvariantIsReported) {
  const WrongCase cases[] = {
      {"healthy room, zone A lit by the pointer", [](TPantalla&, Boxes&) {}, false, ""},
      {"zone B marked lit, its pixels unlit",
       [](TPantalla& p, Boxes&) { p.Zonas.Objects(1)->Encendida = true; }, false,
       "lit zone 1 of OUTSIDE does not show its lit picture at 329,214"},
      {"zone A lit, then painted over with the unlit picture",
       [](TPantalla& p, Boxes&) {
         p.GetCanvas().CopyRect(platform::Rect{100, 100, 150, 140}, p.ImagenBase.GetCanvas(),
                                platform::Rect{100, 100, 150, 140});
       },
       false, "lit zone 0 of OUTSIDE does not show its lit picture at 124,119"},
      {"history over 100",
       [](TPantalla& p, Boxes&) {
         while (p.Historial.Count() <= 100) p.Historial.Add("R");
       },
       false, "room history grew to 101"},
      {"history over 100 behind a dialog",
       [](TPantalla& p, Boxes&) {
         while (p.Historial.Count() <= 100) p.Historial.Add("R");
       },
       true, "room history grew to 101"},
      {"an error box",
       [](TPantalla&, Boxes& b) {
         b.push_back({platform::MessageKind::Error, "Brindock", "File not found."});
       },
       false, "unexpected message box [Brindock] File not found."},
      {"the pointer left hidden", [](TPantalla&, Boxes&) { platform::ShowCursor(false); }, true,
       "the pointer stays hidden (show count -1)"},
      // Behind a dialog the room is not compared: the dialog may cover it.
      {"wrong pixels behind a dialog",
       [](TPantalla& p, Boxes&) { p.Zonas.Objects(1)->Encendida = true; }, true, ""},
  };
  TPantalla& p = Prepare();
  p.RatonActivo = true;
  for (const WrongCase& c : cases) {
    SCOPED_TRACE(c.label);
    p.Historial.Clear();
    p.CargaSala("OUTSIDE");
    p.FormMouseMove(0, 120, 110);  // lights zone A
    ASSERT_TRUE(p.Zonas.Objects(0)->Encendida);
    Boxes boxes;
    const int shown = platform::Application::Get().cursor_show_count;
    c.spoil(p, boxes);
    robust_walk::Seen seen;
    const std::vector<std::string> problems = robust_walk::CheckStore(boxes, &p, c.dialog_up, seen);
    while (platform::Application::Get().cursor_show_count < shown) platform::ShowCursor(true);
    if (c.problem.empty()) {
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0], c.problem);
    }
    // With no dialog up the lit zones were really compared.
    EXPECT_EQ(seen.pixel_checks, c.dialog_up ? 0 : (p.Zonas.Objects(1)->Encendida ? 2 : 1));
  }
}

}  // namespace
}  // namespace brindock
