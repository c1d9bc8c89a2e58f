// Scaffolding: replaced by the real entry.
#include "app/entrada.h"
int main() {
  return 1;
}
