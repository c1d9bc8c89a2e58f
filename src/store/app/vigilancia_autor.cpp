#include "app/vigilancia_autor.h"

#include <algorithm>

#include "formats/base.h"
#include "formats/ficheros.h"
#include "formats/sala.h"
#include "platform/pictures/bitmap.h"
#include "screen/pantalla.h"

namespace brindock {
namespace {

// Store names are matched as the store finds files: without regard to case.
std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return s;
}

bool Termina(const std::string& s, const std::string& fin) {
  return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

}  // namespace

VigilanciaAutor::VigilanciaAutor(platform::Application& app, TPantalla& pantalla)
    : app_(app), pantalla_(pantalla), vigia_(app.ExeFolder()) {
  app_.idle_work.descriptor = vigia_.Descriptor();
  app_.idle_work.run = [this](int& espera_ms) { return Atiende(espera_ms); };
}

VigilanciaAutor::~VigilanciaAutor() {
  app_.idle_work = {};
}

bool VigilanciaAutor::Afecta(const std::string& cambio, const std::string& sala) {
  if (cambio == "*") return true;  // changes were lost: any of them may count
  const std::string c = Minusculas(cambio);
  if (!sala.empty()) {
    const std::string base = "rooms/" + Minusculas(sala);
    for (const char* fin : {".map", "0.grf", "1.grf", ".grf"})
      if (c == base + fin) return true;
  }
  if (c.rfind("database/", 0) == 0 && (c == "database/base.dat" || Termina(c, "/base.dat")))
    return true;
  return c.rfind("misc/", 0) == 0 && c.find('/', 5) == std::string::npos && Termina(c, ".grf");
}

bool VigilanciaAutor::Atiende(int& espera_ms) {
  espera_ms = -1;
  const std::uint64_t ahora = app_.GetBackend().NowMs();
  for (const std::string& cambio : vigia_.Changes())
    if (Afecta(cambio, pantalla_.SalaActual)) ultimo_cambio_ = ahora;
  // Not while a dialog is open: the room is loaded when the screen takes input again.
  if (!ultimo_cambio_ || app_.ActiveForm() != &pantalla_) return false;
  const std::uint64_t quieto = ahora - *ultimo_cambio_;
  if (quieto < static_cast<std::uint64_t>(kSilencioRecargaMs)) {
    espera_ms = kSilencioRecargaMs - static_cast<int>(quieto);
    return false;
  }
  ultimo_cambio_.reset();
  Recarga();
  return true;
}

void VigilanciaAutor::Recarga() {
  if (pantalla_.SalaActual.empty()) return;
  try {
    PruebaSala(pantalla_.Ruta, pantalla_.SalaActual);
  } catch (const std::exception& e) {
    app_.HandleException(e);
    return;
  }
  pantalla_.RecargaSala();
}

void PruebaSala(const std::string& ruta, const std::string& nombre) {
  const std::string fichero = formats::FicheroSala(nombre);
  std::string titulo, catalogo, botones;
  {
    formats::LectorSala sala(ruta + fichero, fichero);
    formats::LeeSala(sala, titulo, catalogo, botones, [](const formats::ZonaLeida&) {});
  }
  const bool ventana = !nombre.empty() && nombre[0] == '_';
  constexpr auto kAlUsarla = platform::Bitmap::Convert::WhenUsed;
  platform::Bitmap imagen;
  if (catalogo == formats::kSinCatalogo) {
    imagen.LoadFromFile(ruta + formats::ImagenSala(nombre, formats::kImagenApagada), kAlUsarla);
    imagen.LoadFromFile(ruta + formats::ImagenSala(nombre, formats::kImagenEncendida), kAlUsarla);
    if (!ventana) imagen.LoadFromFile(ruta + formats::ImagenSala(nombre, formats::kImagenFondo));
  } else if (!ventana) {
    imagen.LoadFromFile(ruta + formats::kFondoCatalogo, kAlUsarla);
    formats::LectorBase indice(ruta + formats::CarpetaCatalogo(catalogo) +
                               formats::kIndiceCatalogo);
    while (!indice.Fin()) {
      formats::LineaBase leida;
      indice.Lee(leida);
    }
  }
}

}  // namespace brindock
