#include "voz/voz.h"
#include "formats/orden.h"

#include <exception>

#include "platform/base/windows1252.h"

namespace brindock {

const platform::trace::Channel kTrazaVoz = platform::trace::RegisterChannel("speech");

namespace {

Voz* g_actual = nullptr;

bool SinTexto(const std::string& texto) {
  return texto.empty() || texto == formats::kNulo;
}

// UTF-8 text cut to its first kMaxCaracteresDichos characters.
std::string Recorta(const std::string& texto) {
  size_t caracteres = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    const auto u = static_cast<unsigned char>(texto[i]);
    if ((u & 0xC0) != 0x80 && ++caracteres > kMaxCaracteresDichos) return texto.substr(0, i);
  }
  return texto;
}

}  // namespace

Voz::Conexion Voz::ConexionDelSistema() {
  return [](platform::SpeechFailure al_fallar) {
    return platform::ConnectSpeechDispatcher("brindock", std::move(al_fallar));
  };
}

Voz::Conexion Voz::Muda() {
  class Muda : public platform::Speech {
   public:
    void Say(const std::string&) override {}
    void Cancel() override {}
    bool Answering() const override { return true; }
  };
  return [](platform::SpeechFailure) { return std::make_unique<Muda>(); };
}

Voz::Voz(Conexion conexion, bool encendida) : conexion_(std::move(conexion)), anterior_(g_actual) {
  g_actual = this;
  if (encendida) {
    encendida_ = true;
    Habla("");  // connects now, so that the first hint does not wait for the service
  }
}

Voz::~Voz() {
  g_actual = anterior_;
}

Voz* Voz::Actual() {
  return g_actual;
}

bool Voz::Encendida() {
  // A service that stopped answering has turned speech off.
  if (encendida_ && salida_ && !salida_->Answering()) {
    encendida_ = false;
    salida_.reset();
  }
  return encendida_;
}

void Voz::Alterna() {
  if (Encendida()) {
    Habla("Speech off");
    encendida_ = false;
  } else {
    encendida_ = true;
    cosa_.clear();
    texto_.clear();
    Habla("Speech on");
  }
}

void Voz::Di(std::string_view cosa, const std::string& texto) {
  if (!Encendida() || (cosa == cosa_ && texto == texto_)) return;
  Repite(cosa, texto);
}

void Voz::Repite(std::string_view cosa, const std::string& texto) {
  if (!Encendida()) return;
  cosa_ = cosa;
  texto_ = texto;
  if (!SinTexto(texto)) Habla(platform::Windows1252ToUtf8(texto));
}

void Voz::Habla(const std::string& texto) {
  if (salida_ && !salida_->Answering()) salida_.reset();  // turned on again: try once more
  if (!salida_) {
    // One line when the service cannot be reached, whether tracing is on or not.
    const auto al_fallar = [](const std::string& motivo) {
      platform::trace::Line(kTrazaVoz,
                            "no speech service answered (" + motivo + "): speech stays off");
    };
    try {
      salida_ = conexion_(al_fallar);
    } catch (const std::exception& e) {  // no thread to speak on: speech is never worth an error
      al_fallar(e.what());
      encendida_ = false;
      return;
    }
  }
  if (texto.empty()) return;
  const std::string dicho = Recorta(texto);
  BRINDOCK_TRACE(kTrazaVoz, "say " + dicho);
  salida_->Say(dicho);
}

void Di(std::string_view cosa, const std::string& texto) {
  if (Voz* voz = Voz::Actual()) voz->Di(cosa, texto);
}

}  // namespace brindock
