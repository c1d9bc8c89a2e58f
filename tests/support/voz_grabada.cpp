/*
 * Makes connections whose speech objects write into one shared Habla, through which a test also
 * sets how the next connection behaves.
 */
#include "support/voz_grabada.h"

#include <system_error>

namespace fixture {
namespace {

class SpeechGrabada : public platform::Speech {
 public:
  explicit SpeechGrabada(std::shared_ptr<Habla> habla) : habla_(std::move(habla)) {}
  void Say(const std::string& text) override {
    if (responde_) habla_->dicho.push_back(text);
  }
  // Recorded even when the service does not answer, unlike a text.
  void Cancel() override { habla_->dicho.push_back("(cancel)"); }
  bool Answering() const override { return responde_; }

  bool responde_ = true;

 private:
  std::shared_ptr<Habla> habla_;
};

}  // namespace

brindock::Voz::Conexion VozGrabada(std::shared_ptr<Habla> habla) {
  return [habla](platform::SpeechFailure al_fallar) -> std::unique_ptr<platform::Speech> {
    // Counted before either failure, so refused attempts count too.
    ++habla->conexiones;
    if (habla->sin_hilo)
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                              "no thread");
    auto speech = std::make_unique<SpeechGrabada>(habla);
    if (!habla->responde) {
      speech->responde_ = false;
      // Called before the object is returned, so the callback runs while the caller still has no
      // Speech.
      al_fallar(habla->motivo);
    }
    return speech;
  };
}

}  // namespace fixture
