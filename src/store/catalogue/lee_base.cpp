// The catalogue index: base.dat of the current catalogue, one product per line, read into
// Articulos in display order.
#include <memory>
#include <string>
#include <utility>

#include "formats/base.h"
#include "formats/ficheros.h"
#include "screen/pantalla.h"

namespace brindock {

void TPantalla::LeeBase() {
  // The file's contents are read whole when it is opened; nothing stays open after an error.
  formats::LectorBase fichero(Ruta + CarpetaCatalogo + formats::kIndiceCatalogo);
  while (!fichero.Fin()) {
    formats::LineaBase leida;
    if (!fichero.Lee(leida)) continue;
    auto registro = std::make_unique<TRegistro>();
    registro->Nombre = std::move(leida.nombre);
    registro->Descripcion = std::move(leida.descripcion);
    registro->Numero = leida.numero;
    registro->Resto = std::move(leida.resto);
    Articulos.Add(std::move(leida.clave), std::move(registro));
  }
}

}  // namespace brindock
