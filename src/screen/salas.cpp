// Loading a room: its file, its pictures, the back-button history and the screen mode.
#include "platform/system.h"
#include "platform/trace.h"
#include "screen/fichero_sala.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

constexpr int kMaxHistorial = 100;

}  // namespace

void TPantalla::CargaSala(const std::string& Nombre) {
  if (Nombre.empty()) throw ESalaError("A room with an empty name cannot be loaded");
  BRINDOCK_TRACE(kRooms,
                 "load " + Nombre + " (from " + (SalaActual.empty() ? "-" : SalaActual) + ")");

  const bool eraVentana = Modo == mdVentana;
  Modo = Nombre[0] == '_' ? mdVentana : mdSala;
  if (Modo != mdVentana && !eraVentana && !VolviendoAtras) {
    // The oldest name stays: the cap drops the second oldest.
    if (Historial.Count() >= kMaxHistorial) Historial.Delete(1);
    Historial.Add(SalaActual);
  }
  SalaActual = Nombre;
  BorraZonas();
  Zonas.Clear();

  const std::string fichero = "rooms\\" + Nombre + ".map";
  std::string catalogo;
  {
    FicheroSala sala(Ruta + fichero, fichero);
    Titulo = sala.LeeTitulo();
    catalogo = sala.LeeLinea();
    BotonesPanel = sala.LeeLinea();
    while (!sala.Fin()) {
      auto [orden, zona] = sala.LeeZona();
      Zonas.Add(std::move(orden), std::move(zona));
    }
  }
  PrimerArticulo = 0;

  if (catalogo == "-") {
    CarpetaCatalogo.clear();
    ImagenBase.LoadFromFile(Ruta + "rooms\\" + Nombre + "0.grf");
    ImagenLuz.LoadFromFile(Ruta + "rooms\\" + Nombre + "1.grf");
    if (Modo != mdVentana) ImagenFondo.LoadFromFile(Ruta + "rooms\\" + Nombre + ".grf");
  } else if (Modo != mdVentana) {
    CarpetaCatalogo = "database\\" + catalogo + "\\";
    Modo = mdCatalogo;
    ImagenBase.LoadFromFile(Ruta + "rooms\\base.grf");
    LeeBase();
  }
  // A pop-up room naming a catalogue keeps the previous room's pictures and catalogue.

  Repaint();
  platform::Sleep(500);
  Listo = true;
  Memo.visible = false;
  if (Modo == mdCatalogo) DibujaCatalogo();
}

}  // namespace brindock
