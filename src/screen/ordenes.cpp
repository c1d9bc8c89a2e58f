// Zone commands: a letter, a separator and colon-separated arguments, run when a zone (or a
// panel room button naming a zone) is clicked.
#include <string>

#include "dialogs/menu.h"
#include "platform/bitmap.h"
#include "platform/input.h"
#include "platform/string_list.h"
#include "platform/system.h"
#include "platform/trace.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

// Arguments live in a string list so that a missing one raises the list's index error.
platform::StringList<> Argumentos(std::string resto) {
  platform::StringList<> lista;
  std::string::size_type p;
  while ((p = resto.find(':')) != std::string::npos) {
    lista.Add(resto.substr(0, p));
    resto.erase(0, p + 1);
  }
  return lista;
}

}  // namespace

namespace {

// Zone drawing shared by the commands: all zones unlit, then the lit and marked ones again.
void OscureceZonas(TPantalla& p) {
  for (int i = 0; i < p.Zonas.Count(); ++i) p.DibujaZona(*p.Zonas.Objects(i), false);
}

void ReenciendeZonas(TPantalla& p) {
  for (int i = 0; i < p.Zonas.Count(); ++i) {
    const TZona& z = *p.Zonas.Objects(i);
    if (z.Encendida || z.Marcada) p.DibujaZona(z, true);
  }
}

// The zone a command letter names: "A" is the first zone of the room file.
TZona& ZonaDeLetra(TPantalla& p, char letra) {
  return *p.Zonas.Objects(static_cast<unsigned char>(letra) - 65);
}

// Plays rooms\<clip>.anm over the whole screen with the pointer hidden, and returns at its
// end. The pointer stays hidden for the caller, which shows it again.
void ReproduceClip(TPantalla& p, const std::string& clip) {
  p.MediaPlayer.file_name = p.Ruta + "rooms\\" + clip + ".anm";
  p.MediaPlayer.Open();
  p.MediaPlayer.display = &p;
  p.MediaPlayer.display_rect = platform::RectXYWH(0, 0, 640, 480);
  platform::ShowCursor(false);
  try {
    p.MediaPlayer.wait = true;
    p.MediaPlayer.Play();
    p.MediaPlayer.Close();
  } catch (...) {
    platform::ShowCursor(true);
    throw;
  }
}

}  // namespace

void TPantalla::EjecutaOrden(const std::string& orden) {
  BRINDOCK_TRACE(kCommands, orden + " (room " + SalaActual + ")");
  const std::string texto = orden + ":";
  const char letra = texto[0];
  // The second character is a separator, whatever it is.
  const platform::StringList<> args = Argumentos(texto.size() > 2 ? texto.substr(2) : "");

  switch (letra) {
    case 'E': {
      platform::SetScreenCursor(platform::crDefault);
      platform::Bitmap imagen;
      imagen.LoadFromFile(Ruta + "misc\\" + args.Strings(0) + ".grf");
      GetCanvas().Draw(0, 0, imagen);
      ModoAnterior = Modo;
      Modo = mdImagen;
      break;
    }
    case 'N':
      break;
    case 'O':
    case 'T': {
      OscureceZonas(*this);
      EscondePanel();
      if (args.Strings(0) != "NULL") {
        ReproduceClip(*this, args.Strings(0));
        if (args.Strings(1) != "NULL") {
          // A failed load must not leave the pointer hidden for the rest of the run.
          try {
            CargaSala(args.Strings(1));
          } catch (...) {
            platform::ShowCursor(true);
            throw;
          }
        }
        platform::ShowCursor(true);
      } else if (args.Strings(1) != "NULL") {
        CargaSala(args.Strings(1));
      }
      ReenciendeZonas(*this);
      if (letra == 'T' && CarpetaCatalogo.empty() && args.Strings(0) == "NULL") MuestraPanel();
      break;
    }
    case 'V': {
      OscureceZonas(*this);
      EscondePanel();
      if (args.Strings(0) != "NULL") {
        ReproduceClip(*this, args.Strings(0));
        platform::ShowCursor(true);
      }
      ReenciendeZonas(*this);
      Repaint();
      break;
    }
    case 'S': {
      for (char c : args.Strings(1)) {
        TZona& z = ZonaDeLetra(*this, c);
        z.Marcada = true;
        z.Encendida = false;
        DibujaZona(z, true);
      }
      for (char c : args.Strings(0)) {
        TZona& z = ZonaDeLetra(*this, c);
        z.Marcada = false;
        z.Encendida = false;
        DibujaZona(z, false);
      }
      const std::string& codigo = args.Strings(2);
      // An empty code records nothing.
      if (!codigo.empty()) {
        const int valor = static_cast<unsigned char>(codigo[1]) - 48;
        if (codigo[0] == 'M') {
          BarcoElegido = valor;
        } else if (codigo[0] == 'K') {
          TablaElegida = valor;
        }
      }
      break;
    }
    case 'P':
      if (Pregunta("No options are available.", "Check Morvanes' webpage for info.",
                   "Do you want to check now?", true) == platform::mrYes) {
        IrAWeb = true;
        Close();
      }
      break;
    case 'Q':
      if (Pregunta("Do you want to exit", "Zorbalin?", "", true) == platform::mrYes) Close();
      break;
    case 'W':
      if (MenuJuego->ShowModal() == platform::mrOk) EjecutaJuego();
      break;
    case 'X':
      EjecutaJuego();
      break;
    default:
      platform::ShowMessage(std::string("Internal error: Wrong command \"") + letra +
                            "\" in file " + SalaActual + ".map");
      break;
  }
}

}  // namespace brindock
