#include "app/vigilancia_autor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "formats/base.h"
#include "formats/ficheros.h"
#include "formats/sala.h"
#include "platform/base/error_output.h"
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

std::vector<std::string> Carpetas() {
  return {std::begin(kCarpetasVigiladas), std::end(kCarpetasVigiladas)};
}

}  // namespace

VigilanciaAutor::VigilanciaAutor(platform::Application& app, TPantalla& pantalla,
                                 platform::FolderWatch::AddWatch anade)
    : app_(app), pantalla_(pantalla), vigia_(app.ExeFolder(), Carpetas(), std::move(anade)) {
  espera_ = app_.idle_work.Take(
      {vigia_.Descriptor(), [this](int& espera_ms) { return Atiende(espera_ms); }});
  AvisaNoVigiladas();
}

VigilanciaAutor::~VigilanciaAutor() = default;

// One line for the folders that could not be watched, grouped by why: "brindock: not watched
// for changes, so saving there reloads nothing: database/, database/boats/: REASON".
void VigilanciaAutor::AvisaNoVigiladas() {
  std::vector<std::pair<std::string, std::string>> motivos;  // reason, folders
  for (const platform::FolderWatch::Unwatched& u : vigia_.TakeUnwatched()) {
    auto m = std::find_if(motivos.begin(), motivos.end(),
                          [&](const auto& p) { return p.first == u.reason; });
    if (m == motivos.end()) m = motivos.insert(motivos.end(), {u.reason, ""});
    m->second += (m->second.empty() ? "" : ", ") + u.folder;
  }
  if (motivos.empty()) return;
  std::string linea = "brindock: not watched for changes, so saving there reloads nothing: ";
  for (size_t i = 0; i < motivos.size(); ++i)
    linea += (i ? "; " : "") + motivos[i].second + ": " + motivos[i].first;
  platform::WriteErrorLine(platform::Printable(linea));
}

bool VigilanciaAutor::Afecta(const std::string& cambio, const std::string& sala) {
  if (cambio == "*") return true;  // changes were lost: any of them may count
  // A watched folder made, moved or replaced: any of its files may have changed.
  if (!cambio.empty() && cambio.back() == '/') return true;
  const std::string c = Minusculas(cambio);
  if (!sala.empty()) {
    // Store paths are written with backslashes; changes come with slashes.
    for (std::string fichero : formats::ConjuntoSala(sala).Todos()) {
      std::replace(fichero.begin(), fichero.end(), '\\', '/');
      if (c == Minusculas(fichero)) return true;
    }
  }
  if (c.rfind("database/", 0) == 0 && (c == "database/base.dat" || Termina(c, "/base.dat")))
    return true;
  return c.rfind("misc/", 0) == 0 && c.find('/', 5) == std::string::npos && Termina(c, ".grf");
}

bool VigilanciaAutor::Atiende(int& espera_ms) {
  const std::uint64_t ahora = app_.GetBackend().NowMs();
  // One read of a bounded size, then a rest: a storm of changes never holds the store up, and
  // a file written without end wakes it a few times a second.
  if (ahora >= descanso_hasta_ && vigia_.Waiting()) {
    for (const std::string& cambio : vigia_.Changes())
      if (Afecta(cambio, pantalla_.SalaActual)) ultimo_cambio_ = ahora;
    AvisaNoVigiladas();
    descanso_hasta_ = ahora + kDescansoVigiaMs;
  }
  const bool descansa = ahora < descanso_hasta_;
  espera_->descriptor = descansa ? -1 : vigia_.Descriptor();
  espera_ms = descansa ? static_cast<int>(descanso_hasta_ - ahora) : -1;
  // Not while a dialog is open: the room is loaded when the screen takes input again.
  if (!ultimo_cambio_ || app_.ActiveForm() != &pantalla_) return false;
  const std::uint64_t quieto = ahora - *ultimo_cambio_;
  if (quieto < static_cast<std::uint64_t>(kSilencioRecargaMs)) {
    const int falta = kSilencioRecargaMs - static_cast<int>(quieto);
    espera_ms = espera_ms < 0 ? falta : std::min(espera_ms, falta);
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
  const formats::FicherosDeSala ficheros = formats::ConjuntoSala(nombre);
  const std::string& fichero = ficheros.mapa;
  std::string titulo, catalogo, botones;
  {
    formats::LectorSala sala(ruta + fichero, fichero);
    formats::LeeSala(sala, titulo, catalogo, botones, [](const formats::ZonaLeida&) {});
  }
  const bool ventana = formats::EsVentana(nombre);
  constexpr auto kAlUsarla = platform::Bitmap::Convert::WhenUsed;
  platform::Bitmap imagen;
  if (catalogo == formats::kSinCatalogo) {
    // As CargaSala loads them: the background converted at once, the others when used.
    for (const formats::FicherosDeSala::Imagen& cual : ficheros.imagenes)
      imagen.LoadFromFile(ruta + cual.ruta, cual.cual == formats::ImagenDeSala::Fondo
                                                ? platform::Bitmap::Convert::Now
                                                : kAlUsarla);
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
