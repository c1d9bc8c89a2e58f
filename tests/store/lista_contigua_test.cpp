// The screen's lists of zones and catalogue entries: strings and objects in order, deletions
// anywhere, out-of-range indices raising the list's error, as the string lists do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/lista.h"
#include "screen/tipos.h"

namespace brindock {
namespace {

std::string Contenido(const ListaContigua<TZona>& l) {
  std::string s;
  for (int i = 0; i < l.Count(); ++i)
    s += l.Strings(i) + "=" + std::to_string(l.Objects(i)->X1) + ";";
  return s;
}

TEST(ListaContigua, KeepsOrderThroughDeletions) {
  struct Caso {
    std::vector<int> borrar;  // indices, one after another
    std::string queda;
  };
  const Caso casos[] = {
      {{}, "O:a:B=0;=1;S::AB:M1=2;a longer command than fits in place=3;"},
      {{0}, "=1;S::AB:M1=2;a longer command than fits in place=3;"},
      {{1}, "O:a:B=0;S::AB:M1=2;a longer command than fits in place=3;"},
      {{3, 0}, "=1;S::AB:M1=2;"},
      {{2, 2, 1, 0}, ""},
  };
  for (const Caso& c : casos) {
    ListaContigua<TZona> l;
    const char* textos[] = {"O:a:B", "", "S::AB:M1", "a longer command than fits in place"};
    for (int i = 0; i < 4; ++i) {
      TZona z;
      z.X1 = i;
      if (i % 2)
        l.Add(textos[i], z);
      else
        l.Add(textos[i], std::make_unique<TZona>(z));
    }
    for (const int i : c.borrar) l.Delete(i);
    EXPECT_EQ(Contenido(l), c.queda);
    l.Add("after", TZona{});
    EXPECT_EQ(l.Strings(l.Count() - 1), "after");
  }
}

TEST(ListaContigua, OutOfRangeRaisesTheListError) {
  ListaContigua<TZona> l;
  EXPECT_THROW(l.Strings(0), platform::EStringListError);
  l.Add("N", nullptr);  // no object: a fresh one
  EXPECT_EQ(l.Objects(0)->Ayuda, "");
  for (const int i : {-1, 1, 7}) {
    EXPECT_THROW(l.Strings(i), platform::EStringListError);
    EXPECT_THROW(l.Objects(i), platform::EStringListError);
    EXPECT_THROW(l.Delete(i), platform::EStringListError);
  }
  l.Clear();
  EXPECT_TRUE(l.Empty());
  EXPECT_THROW(l.Objects(0), platform::EStringListError);
}

}  // namespace
}  // namespace brindock
