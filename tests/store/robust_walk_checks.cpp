/*
 * Runs the walk's checks from the least demanding to the most. Message boxes are reported even
 * without a screen, the pointer and the history are checked behind a dialog too, and the pixel
 * comparison waits for an uncovered room. A failed check adds its line and lets the next one run;
 * the early returns skip only what cannot be judged in that state.
 */
#include "robust_walk_checks.h"

#include "platform/window/application.h"
#include "screen/tipos.h"

namespace robust_walk {

using brindock::TPantalla;
using brindock::TZona;

std::vector<std::string> CheckStore(const std::vector<platform::HeadlessBackend::Box>& boxes,
                                    TPantalla* screen, bool dialog_up, Seen& seen) {
  std::vector<std::string> problems;
  for (const auto& box : boxes)
    problems.push_back("unexpected message box [" + box.caption + "] " + box.text);
  if (!screen) return problems;
  // Between events no clip plays: a command that hid the pointer has shown it again.
  if (platform::Application::Exists() && platform::Application::Get().cursor_show_count < 0)
    problems.push_back("the pointer stays hidden (show count " +
                       std::to_string(platform::Application::Get().cursor_show_count) + ")");
  TPantalla& s = *screen;
  if (s.Historial.Count() > 100)
    problems.push_back("room history grew to " + std::to_string(s.Historial.Count()));
  if (dialog_up) return problems;
  seen.rooms.insert(s.SalaActual);
  if (s.Modo != brindock::mdSala && s.Modo != brindock::mdVentana) return problems;
  if (!s.CarpetaCatalogo.empty() || s.ImagenLuz.Width() == 0) return problems;
  // With the panel out the limit is the full 480 rows, so the panel then rules out no zone.
  const int panel_top = s.PanelVisible ? 480 - s.Panel.Height() : 480;
  for (int i = 0; i < s.Zonas.Count(); ++i) {
    const TZona& z = *s.Zonas.Objects(i);
    if (!z.Encendida || z.Marcada) continue;
    // The middle of the zone, unless another zone or the panel covers it.
    const int x = (z.X1 + z.X2) / 2, y = (z.Y1 + z.Y2) / 2;
    if (z.X2 - z.X1 < 1 || z.Y2 - z.Y1 < 1 || y >= panel_top) continue;
    if (x < 0 || y < 0 || x >= s.ClientWidth() || y >= s.ClientHeight()) continue;
    if (x >= s.ImagenLuz.Width() || y >= s.ImagenLuz.Height()) continue;
    bool covered = false;
    for (int j = 0; j < s.Zonas.Count() && !covered; ++j) {
      const TZona& o = *s.Zonas.Objects(j);
      // Edges count as inside, because X2 and Y2 are a zone's last pixels. The other zone need not
      // be lit to rule this one out.
      covered = j != i && o.X1 <= x && x <= o.X2 && o.Y1 <= y && y <= o.Y2;
    }
    if (covered) continue;
    ++seen.pixel_checks;
    if (s.GetCanvas().Pixel(x, y) != s.ImagenLuz.Pixel(x, y))
      problems.push_back("lit zone " + std::to_string(i) + " of " + s.SalaActual +
                         " does not show its lit picture at " + std::to_string(x) + "," +
                         std::to_string(y));
  }
  return problems;
}

}  // namespace robust_walk
