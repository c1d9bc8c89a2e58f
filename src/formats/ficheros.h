#pragma once
// The files the store loads by fixed names: the set-up's pictures, font files, strip fonts and
// click sound, and the dialogs' pictures. Store paths, relative to the program's folder.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/geometria.h"

namespace formats {

// Store paths of the files named by room files and commands.
inline std::string FicheroSala(const std::string& sala) {
  return "rooms\\" + sala + ".map";
}
// A room's unlit (0), lit (1) and background ("") pictures.
inline std::string ImagenSala(const std::string& sala, const char* cual) {
  return "rooms\\" + sala + cual + ".grf";
}
inline constexpr const char* kImagenApagada = "0";
inline constexpr const char* kImagenEncendida = "1";
inline constexpr const char* kImagenFondo = "";
// The files a room consists of: its room file, and the pictures a room without a catalogue
// shows, in the order it loads them: unlit, lit and its background. A pop-up, drawn over the
// room before it, has no background of its own. (A room naming a catalogue shows the
// catalogue's pictures instead; the clips and pictures its commands name are not the room's.)
enum class ImagenDeSala { Apagada, Encendida, Fondo };
struct FicherosDeSala {
  struct Imagen {
    ImagenDeSala cual;
    std::string ruta;
  };
  std::string mapa;
  std::vector<Imagen> imagenes;
  // The room file, then the pictures.
  std::vector<std::string> Todos() const {
    std::vector<std::string> todos{mapa};
    for (const Imagen& imagen : imagenes) todos.push_back(imagen.ruta);
    return todos;
  }
};
constexpr bool EsVentana(std::string_view sala);
inline FicherosDeSala ConjuntoSala(const std::string& sala) {
  FicherosDeSala ficheros{FicheroSala(sala), {}};
  ficheros.imagenes.push_back({ImagenDeSala::Apagada, ImagenSala(sala, kImagenApagada)});
  ficheros.imagenes.push_back({ImagenDeSala::Encendida, ImagenSala(sala, kImagenEncendida)});
  if (!EsVentana(sala))
    ficheros.imagenes.push_back({ImagenDeSala::Fondo, ImagenSala(sala, kImagenFondo)});
  return ficheros;
}
inline std::string FicheroClip(const std::string& clip) {
  return "rooms\\" + clip + ".anm";
}
inline std::string ImagenOrden(const std::string& imagen) {
  return "misc\\" + imagen + ".grf";
}
// A catalogue's folder (with its trailing backslash), its index and its items' pictures:
// size1 on the catalogue page, size2 on the product page.
inline std::string CarpetaCatalogo(const std::string& catalogo) {
  return "database\\" + catalogo + "\\";
}
inline constexpr const char* kIndiceCatalogo = "base.dat";
inline constexpr const char* kTamanoPagina = "size1";
inline constexpr const char* kTamanoProducto = "size2";
inline std::string ImagenArticulo(const std::string& carpeta, const char* tamano,
                                  const std::string& clave) {
  return carpeta + tamano + "\\" + clave + ".grf";
}

// The rooms the program uses by name: the entry when the game names none, the shop behind it,
// and the room the game menu's QUIT opens (with the other two behind it in the history).
inline constexpr const char* kSalaFuera = "OUTSIDE";
inline constexpr const char* kSalaTienda = "INSIDE";
inline constexpr const char* kSalaJuego = "GAME";
// The entry that shows the game menu alone.
inline constexpr const char* kEntradaMenuJuego = "MENUGAME";
// The rooms the program can be started in; every other room is reached from these.
inline constexpr std::array<const char*, 3> kSalasEntrada = {kSalaFuera, kSalaTienda, kSalaJuego};

// A room whose name begins with "_" is a pop-up: drawn over the room before it, without the
// name panel.
constexpr bool EsVentana(std::string_view sala) {
  return !sala.empty() && sala.front() == '_';
}

// A picture loaded by a fixed name; a size of 0 means any size.
struct ImagenFija {
  const char* ruta;
  int ancho = 0;
  int alto = 0;
};

// The set-up's pictures in the order the set-up loads them.
inline constexpr const char* kFlechasTextoLuz = "misc\\descarr1.grf";
inline constexpr const char* kFlechasTexto = "misc\\descarr0.grf";
inline constexpr const char* kFlechas = "misc\\arrows.grf";
inline constexpr const char* kFlechasProductoLuz = "misc\\prodarr1.grf";
inline constexpr const char* kFlechasProducto = "misc\\prodarr0.grf";
inline constexpr const char* kPanelLuz = "misc\\panel1.grf";
inline constexpr const char* kPanel = "misc\\panel0.grf";
inline constexpr std::array<const char*, 7> kImagenesPreparacion = {
    kFlechasTextoLuz, kFlechasTexto, kFlechas, kFlechasProductoLuz,
    kFlechasProducto, kPanelLuz,     kPanel};

// The font files, registered while the store runs (opened from the current folder).
inline constexpr std::array<const char*, 3> kFicherosFuente = {"misc\\product.fnt",
                                                               "misc\\desc.fnt", "misc\\hand.fnt"};
// The question dialog's two looks, each its pictures (unlit and lit) and its strip font; the
// plain one is the name panel's, the other the zone commands'. Opened from the current folder.
struct AspectoPregunta {
  const char* fondo;
  const char* fondo_luz;
  const char* fuente;
};
inline constexpr AspectoPregunta kPreguntaLlana = {"misc\\dialog0.grf", "misc\\dialog1.grf",
                                                   "misc\\lcarlisle.ftf"};
inline constexpr AspectoPregunta kPreguntaB = {"misc\\dialogb0.grf", "misc\\dialogb1.grf",
                                               "misc\\hand.ftf"};
constexpr const AspectoPregunta& AspectoDePregunta(bool estilo_b) {
  return estilo_b ? kPreguntaB : kPreguntaLlana;
}
// The web-page dialog's pictures, unlit and lit (from the program's folder).
inline constexpr const char* kFondoWeb = "misc\\dialogw0.grf";
inline constexpr const char* kFondoWebLuz = "misc\\dialogw1.grf";

// The strip fonts: the title strip's (also the name panel's title), and the question dialog's
// two looks.
inline constexpr const char* kFuenteTitulo = "misc\\carlisle.ftf";
inline constexpr std::array<const char*, 3> kFuentesTira = {kFuenteTitulo, kPreguntaLlana.fuente,
                                                            kPreguntaB.fuente};
// The click sound (the zone click and the question's buttons): the store plays a sound by its
// name in the sounds' folder; the tools look for the file by its whole store path.
inline constexpr const char* kCarpetaSonidos = "Sonidos\\";
inline constexpr const char* kNombreSonidoClic = "casqui.wav";
inline constexpr const char* kSonidoClic = "Sonidos\\casqui.wav";
constexpr bool Unidos(std::string_view todo, std::string_view carpeta, std::string_view nombre) {
  return todo.size() == carpeta.size() + nombre.size() &&
         todo.substr(0, carpeta.size()) == carpeta && todo.substr(carpeta.size()) == nombre;
}
static_assert(Unidos(kSonidoClic, kCarpetaSonidos, kNombreSonidoClic));

// The game menu's pictures, in the order the menu loads them.
inline constexpr const char* kFondoMenu = "rooms\\gmenu.grf";
inline constexpr const char* kMarcaLuzMenu = "rooms\\ma1.grf";
inline constexpr const char* kMarcaBaseMenu = "rooms\\ma0.grf";
inline constexpr std::array<const char*, 3> kImagenesMenu = {kFondoMenu, kMarcaLuzMenu,
                                                             kMarcaBaseMenu};

// The dialogs' pictures and the game menu's.
inline constexpr std::array<ImagenFija, 9> kImagenesDialogos = {{
    {kPreguntaLlana.fondo, kAnchoPregunta, kAltoPregunta},
    {kPreguntaLlana.fondo_luz, kAnchoPregunta, kAltoPregunta},
    {kPreguntaB.fondo, kAnchoPregunta, kAltoPregunta},
    {kPreguntaB.fondo_luz, kAnchoPregunta, kAltoPregunta},
    {kFondoWeb, kAnchoWeb, kAltoWeb},
    {kFondoWebLuz, kAnchoWeb, kAltoWeb},
    {kFondoMenu, 640, 480},
    {kMarcaBaseMenu, 0, 0},
    {kMarcaLuzMenu, 0, 0},
}};

// The catalogue pages' own pictures, loaded when a catalogue room shows.
inline constexpr const char* kFondoCatalogo = "rooms\\base.grf";
inline constexpr const char* kFondoProducto = "rooms\\product.grf";
inline constexpr std::array<const char*, 2> kMarcasEleccion = {"misc\\led0.grf", "misc\\led1.grf"};

}  // namespace formats
