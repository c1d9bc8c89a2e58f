// Strip fonts: loading a picture as a font, then measuring and drawing every character.
#include "fuzz_common.h"
#include "platform/base/errors.h"
#include "platform/pictures/bitmap.h"
#include "rotulos/fonter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string path = fuzzing::Write("misc/f.ftf", data, size);
  brindock::TFuente fuente;
  try {
    brindock::CargaFuente(fuente, path);
  } catch (const platform::Error&) {
    return 0;
  }
  std::string all;
  // Includes byte 0, which the string holds like any other character because its length is stored.
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  platform::Bitmap canvas;
  canvas.SetSize(64, 32);
  brindock::AnchoTexto(fuente, all);
  brindock::DibujaTexto(fuente, canvas.GetCanvas(), -5, -3, all);
  // On the 64 x 32 canvas only 4 columns and 2 rows remain from here, so the text runs over the
  // right and bottom edges.
  brindock::DibujaTexto(fuente, canvas.GetCanvas(), 60, 30, "Brindock");
  brindock::LiberaFuente(fuente);
  return 0;
}
