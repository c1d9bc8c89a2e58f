// Painting the screen, drawing single zones, and the sliding name panel.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "platform/files/paths.h"
#include "platform/pictures/bitmap.h"
#include "platform/text/text_drawing.h"
#include "rotulos/fonter.h"
#include "rutas/rutas.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

constexpr int kPasoPanel = 16;  // rows the panel moves per frame
constexpr int kTituloY = 33;    // the title's top, below the panel's top edge

}  // namespace

void TPantalla::DibujaZona(const TZona& zona, bool encendida) {
  // Right and bottom edges are excluded; a zone one pixel wide or less copies nothing.
  const platform::Rect r = BloqueDe(zona);
  if (r.Empty()) return;
  GetCanvas().CopyRect(r, (encendida ? ImagenLuz : ImagenBase).GetCanvas(), r);
}

void TPantalla::FormPaint() {
  if (SaltaPintado) {
    SaltaPintado = false;
    return;
  }
  switch (Modo) {
    case mdCatalogo:
      DibujaCatalogo();
      break;
    case mdProducto:
      DibujaProducto();
      break;
    case mdSala: {
      // Composed off screen and copied once.
      platform::Bitmap fuera =
          platform::PageWith(ImagenFondo, formats::kAnchoPantalla, formats::kAltoPantalla);
      DibujaZonas(fuera.GetCanvas(), true, MostradaEncendida);
      GetCanvas().DrawPage(std::move(fuera));
      PanelVisible = false;
      MuestraPanel();
      break;
    }
    case mdImagen:
    case mdVentana:
      GetCanvas().Draw(0, 0, ImagenBase);
      DibujaZonas(true, MostradaEncendida);
      break;
  }
}

namespace {

// One slide of the name panel: the off-screen frame, the title position and the strip font.
class Deslizador {
 public:
  Deslizador(TPantalla& p) : p_(p), w_(p.Panel.Width()), h_(p.Panel.Height()), fuera_(w_, h_) {
    // Measured in the default font of a fresh canvas, not in the strip font.
    x_ = (130 - TextWidth(fuera_.GetCanvas().font, p.Titulo)) / 2 + 20;
    fuente_ = &p.FuenteDelPanel();
  }

  int Alto() const { return h_; }
  platform::Rect Franja() const { return formats::FranjaPanel(w_, h_); }

  // The panel with its top y rows below the strip's top, over the room's background. Between
  // two frames only the rows from the panel's higher top down change (the title rides with
  // the panel), so only those are composed and copied to the screen; the rows above keep
  // the background that the frame before left there.
  void Fotograma(int y) {
    const int desde = dibujado_ ? std::min(y, y_) : 0;
    if (!dibujado_ || y != y_) {
      const platform::Rect franja = Franja();
      platform::Canvas& c = fuera_.GetCanvas();
      c.CopyRect(platform::Rect{0, desde, w_, h_}, p_.ImagenFondo.GetCanvas(),
                 platform::Rect{franja.left, franja.top + desde, franja.right, franja.bottom});
      c.Draw(0, y, p_.Panel);
      DibujaTexto(*fuente_, c, x_, y + kTituloY, p_.Titulo);
      p_.GetCanvas().CopyRect(platform::Rect{0, franja.top + desde, w_, franja.bottom}, c,
                              platform::Rect{0, desde, w_, h_});
    }
    y_ = y;
    dibujado_ = true;
    p_.PresentFrame();
  }

 private:
  TPantalla& p_;
  int w_;
  int h_;
  platform::Bitmap fuera_;
  int x_ = 0;
  TFuente* fuente_ = nullptr;  // the screen's, kept from slide to slide
  bool dibujado_ = false;      // a frame is on the screen's strip
  int y_ = 0;                  // the panel's offset in that frame
};

}  // namespace

TFuente& TPantalla::FuenteDelPanel() {
  const std::string fichero = RutaRelativa(formats::kFuenteTitulo, Ruta);
  const std::optional<platform::FileStamp> sello = platform::StampOf(fichero);
  if (!sello || !FuentePanel.Cargada || fichero != FicheroFuentePanel ||
      sello != SelloFuentePanel) {
    SelloFuentePanel.reset();
    CargaFuente(FuentePanel, fichero);
    FicheroFuentePanel = fichero;
    SelloFuentePanel = sello;
  }
  return FuentePanel;
}

void TPantalla::MuestraPanel() {
  if (Modo == mdVentana || PanelVisible) return;
  Deslizador d(*this);
  for (int y = d.Alto(); y >= 0; y -= kPasoPanel) d.Fotograma(y);
  d.Fotograma(0);
  PanelVisible = true;
}

void TPantalla::EscondePanel() {
  if (!PanelVisible) return;
  Deslizador d(*this);
  for (int y = 0; y <= d.Alto(); y += kPasoPanel) d.Fotograma(y);
  GetCanvas().CopyRect(d.Franja(), ImagenFondo.GetCanvas(), d.Franja());
  PresentFrame();
  PanelVisible = false;
}

}  // namespace brindock
