// Zone commands: a letter, a separator and colon-separated arguments, run when a zone (or a
// panel room button naming a zone) is clicked.
#include <string>
#include <utility>
#include <vector>

#include "dialogs/menu.h"
#include "formats/ficheros.h"
#include "formats/geometria.h"
#include "formats/orden.h"
#include "platform/base/string_list.h"
#include "platform/base/trace.h"
#include "platform/pictures/bitmap.h"
#include "platform/window/input.h"
#include "platform/window/system.h"
#include "screen/bloques.h"
#include "screen/pantalla.h"
#include "screen/pregunta.h"
#include "screen/trazas.h"

namespace brindock {
namespace {

// Arguments live in a string list so that a missing one raises the list's index error.
platform::StringList<> Argumentos(std::vector<std::string> argumentos) {
  platform::StringList<> lista;
  for (std::string& a : argumentos) lista.Add(std::move(a));
  return lista;
}

// The pointer hidden for a clip. Every way out of the command shows it again, errors included
// (a missing argument, a failed room load, a failed Play), so it is never lost for the run.
class PunteroOculto {
 public:
  PunteroOculto() = default;
  PunteroOculto(const PunteroOculto&) = delete;
  PunteroOculto& operator=(const PunteroOculto&) = delete;
  ~PunteroOculto() { Muestra(); }
  void Oculta() {
    platform::ShowCursor(false);
    oculto_ = true;
  }
  void Muestra() {
    if (oculto_) platform::ShowCursor(true);
    oculto_ = false;
  }

 private:
  bool oculto_ = false;
};

// The zone a command letter names: "A" is the first zone of the room file.
TZona& ZonaDeLetra(TPantalla& p, char letra) {
  return *p.Zonas.Objects(formats::ZonaDeLetra(letra));
}

// Zone drawing shared by the commands: all zones unlit, then the lit and marked ones again.
void OscureceZonas(TPantalla& p) {
  p.DibujaZonas(false, [](const TZona&) { return true; });
}

void ReenciendeZonas(TPantalla& p) {
  p.DibujaZonas(true, MostradaEncendida);
}

// The zones that letters name, marked (drawn lit) or unmarked (drawn unlit) in one pass. A
// letter that names no zone ends the command there, with the zones before it already drawn.
void MarcaZonas(TPantalla& p, const std::string& letras, bool marcadas) {
  const platform::Bitmap& fuente = marcadas ? p.ImagenLuz : p.ImagenBase;
  UnionDeBloques bloques(p.GetCanvas(), fuente);
  auto dibuja = [&] { bloques.Copia(p.GetCanvas(), fuente); };
  try {
    for (char c : letras) {
      TZona& z = ZonaDeLetra(p, c);
      z.Marcada = marcadas;
      z.Encendida = false;
      bloques.Suma(BloqueDe(z));
    }
  } catch (...) {
    dibuja();
    throw;
  }
  dibuja();
}

// Plays rooms\<clip>.anm over the whole screen with the pointer hidden, and returns at its
// end. The pointer stays hidden in `puntero` for the caller, which shows it again.
void ReproduceClip(TPantalla& p, const std::string& clip, PunteroOculto& puntero) {
  p.MediaPlayer.file_name = p.Ruta + formats::FicheroClip(clip);
  p.MediaPlayer.Open();
  p.MediaPlayer.display = &p;
  p.MediaPlayer.display_rect =
      platform::RectXYWH(0, 0, formats::kAnchoPantalla, formats::kAltoPantalla);
  puntero.Oculta();
  p.MediaPlayer.wait = true;
  p.MediaPlayer.Play();
  p.MediaPlayer.Close();
}

}  // namespace

void TPantalla::EjecutaOrden(const std::string& orden) {
  BRINDOCK_TRACE(kTrazaOrdenes, orden + " (room " + SalaActual + ")");
  formats::OrdenPartida partida = formats::ParteOrden(orden);
  const char letra = partida.letra;
  const platform::StringList<> args = Argumentos(std::move(partida.argumentos));

  // The one list of commands says what a letter does; every action is handled below (no
  // default), so a command added to the list and not here does not build with warnings as
  // errors (BRINDOCK_WERROR, as the test command builds).
  const formats::DefinicionOrden* definicion = formats::BuscaOrden(letra);
  if (!definicion) {
    platform::ShowMessage(std::string("Internal error: Wrong command \"") + letra + "\" in file " +
                          SalaActual + ".map");
    return;
  }
  switch (definicion->accion) {
    case formats::Accion::Imagen: {
      platform::SetScreenCursor(platform::crDefault);
      platform::Bitmap imagen;
      imagen.LoadFromFile(Ruta + formats::ImagenOrden(args.Strings(0)));
      GetCanvas().Draw(0, 0, imagen);
      ModoAnterior = Modo;
      Modo = mdImagen;
      break;
    }
    case formats::Accion::Nada:
      break;
    case formats::Accion::Viaje: {
      OscureceZonas(*this);
      EscondePanel();
      if (args.Strings(0) != formats::kNulo) {
        PunteroOculto puntero;
        ReproduceClip(*this, args.Strings(0), puntero);
        if (args.Strings(1) != formats::kNulo) CargaSala(args.Strings(1));
        puntero.Muestra();
      } else if (args.Strings(1) != formats::kNulo) {
        CargaSala(args.Strings(1));
      }
      ReenciendeZonas(*this);
      if (letra == 'T' && CarpetaCatalogo.empty() && args.Strings(0) == formats::kNulo)
        MuestraPanel();
      break;
    }
    case formats::Accion::Clip: {
      OscureceZonas(*this);
      EscondePanel();
      if (args.Strings(0) != formats::kNulo) {
        PunteroOculto puntero;
        ReproduceClip(*this, args.Strings(0), puntero);
        puntero.Muestra();
      }
      ReenciendeZonas(*this);
      Repaint();
      break;
    }
    case formats::Accion::Marcas: {
      // All the marks before all the unmarks, as the command lists them.
      MarcaZonas(*this, args.Strings(1), true);
      MarcaZonas(*this, args.Strings(0), false);
      // An empty code, or one of another letter, records nothing.
      if (const auto codigo = formats::LeeCodigo(args.Strings(2))) {
        if (codigo->barco)
          BarcoElegido = codigo->valor;
        else
          TablaElegida = codigo->valor;
      }
      break;
    }
    case formats::Accion::PaginaWeb:
      if (Pregunta(kPreguntaSinOpciones.Linea1, kPreguntaSinOpciones.Linea2,
                   kPreguntaSinOpciones.Linea3, kEstiloOrdenes) == platform::mrYes) {
        IrAWeb = true;
        Close();
      }
      break;
    case formats::Accion::Salir:
      if (Pregunta(kPreguntaSalir.Linea1, kPreguntaSalir.Linea2, kPreguntaSalir.Linea3,
                   kEstiloOrdenes) == platform::mrYes)
        Close();
      break;
    case formats::Accion::MenuJuego:
      if (MenuJuego->ShowModal() == platform::mrOk) EjecutaJuego();
      break;
    case formats::Accion::Juego:
      EjecutaJuego();
      break;
  }
}

}  // namespace brindock
