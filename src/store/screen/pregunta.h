#pragma once
// The questions the store asks (TPantalla::Pregunta): each one's three lines, the last one
// possibly empty, and the look each asker uses.

namespace brindock {

struct TextoPregunta {
  const char* Linea1;
  const char* Linea2;
  const char* Linea3;
};

// Leaving the store, from the name panel's exit button and from zone command Q.
inline constexpr TextoPregunta kPreguntaSalir = {"Do you want to exit", "Zorbalin?", ""};
// The name panel's web button, before the web-page dialog.
inline constexpr TextoPregunta kPreguntaWeb = {
    "If you go to a web page,", "Zorbalin will be closed.", "Do you want to continue?"};
// Zone command P.
inline constexpr TextoPregunta kPreguntaSinOpciones = {
    "No options are available.", "Check Morvanes' webpage for info.", "Do you want to check now?"};

// The name panel's buttons ask in the plain look, the zone commands in the other (EstiloB).
inline constexpr bool kEstiloPanel = false;
inline constexpr bool kEstiloOrdenes = true;

}  // namespace brindock
