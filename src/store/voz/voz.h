#pragma once
// Spoken hints for players who cannot see the screen: what lights, shows or opens is said
// through the desktop's speech service. Off unless BRINDOCK_SPEAK=1; F6 turns it on and off
// at any time. Speech never holds the store up, and a service that does not answer leaves it
// off with one trace line.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/trace.h"
#include "platform/speech/speech.h"

namespace brindock {

extern const platform::trace::Channel kTrazaVoz;  // "speech": every text said

// A text longer than this many characters is cut (at a character) before it is said: a hint
// or a description is a sentence or a few, and a store's stray megabytes are not read out.
inline constexpr size_t kMaxCaracteresDichos = 1000;

class Voz {
 public:
  // Makes the connection to the speech service when speech is first turned on; the test
  // double records instead. The default connects to speech-dispatcher.
  using Conexion =
      std::function<std::unique_ptr<platform::Speech>(platform::SpeechFailure al_fallar)>;
  static Conexion ConexionDelSistema();
  // A connection that says nothing (a replay speaks no more than it records).
  static Conexion Muda();

  // While it lives, the voice of the running store (Actual).
  Voz(Conexion conexion, bool encendida);
  ~Voz();
  Voz(const Voz&) = delete;
  Voz& operator=(const Voz&) = delete;

  // The voice of the running store, or none.
  static Voz* Actual();

  bool Encendida();
  // F6: on (saying "Speech on") or off (saying "Speech off").
  void Alterna();
  // Says `texto` (Windows-1252) about `cosa` (which thing of the screen: a zone, a button...),
  // unless the last thing spoken about was the same thing with the same text. "NULL" and
  // empty texts say nothing, and count as spoken.
  void Di(std::string_view cosa, const std::string& texto);
  // The same, also when it was the last thing said (a key asked for it).
  void Repite(std::string_view cosa, const std::string& texto);

 private:
  void Habla(const std::string& texto);

  Conexion conexion_;
  std::unique_ptr<platform::Speech> salida_;
  bool encendida_ = false;
  std::string cosa_, texto_;  // the last thing spoken about
  Voz* anterior_ = nullptr;
};

// What the screens call where a thing lights, shows or opens: Voz::Di of the running store's
// voice, when there is one and it is on.
void Di(std::string_view cosa, const std::string& texto);

}  // namespace brindock
