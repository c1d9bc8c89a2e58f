#pragma once
// The screen's lists of zones and of catalogue entries: strings in order, each with its object,
// as the string lists of the rest of the program, but with the objects held in one block and
// the strings one after another in another. A room of a hundred thousand zones is then let go
// in one walk over its objects and a few releases, not a hundred thousand scattered ones, and
// a pass over the zones reads only theirs. Indexing out of range raises EStringListError.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/files/large_blocks.h"

namespace brindock {

template <class T>
class ListaContigua {
 public:
  int Count() const { return static_cast<int>(objetos_.size()); }
  bool Empty() const { return objetos_.empty(); }

  void Add(const std::string& s, T objeto) {
    // Both grow, or neither.
    objetos_.push_back(std::move(objeto));
    try {
      textos_.append(s);
      fines_.push_back(textos_.size());
    } catch (...) {
      objetos_.pop_back();
      textos_.resize(fines_.empty() ? 0 : fines_.back());
      throw;
    }
  }
  // The object is taken over by the list (an empty pointer gives a fresh object).
  void Add(const std::string& s, std::unique_ptr<T> objeto) {
    Add(s, objeto ? std::move(*objeto) : T{});
  }
  std::string Strings(int i) const {
    const size_t k = Index(i);
    const size_t desde = k ? fines_[k - 1] : 0;
    return textos_.substr(desde, fines_[k] - desde);
  }
  // Every object in order, for a pass over all of them (valid as Objects is).
  const auto& Todos() const { return objetos_; }
  // Valid until the list next grows or shrinks.
  T* Objects(int i) { return &objetos_[Index(i)]; }
  const T* Objects(int i) const { return &objetos_[Index(i)]; }
  void Delete(int i) {
    const size_t k = Index(i);
    const size_t desde = k ? fines_[k - 1] : 0, largo = fines_[k] - desde;
    textos_.erase(desde, largo);
    fines_.erase(fines_.begin() + static_cast<std::ptrdiff_t>(k));
    for (size_t j = k; j < fines_.size(); ++j) fines_[j] -= largo;
    objetos_.erase(objetos_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  // Hands the blocks back too: a room of many zones is followed by rooms of a few.
  void Clear() {
    decltype(objetos_)().swap(objetos_);
    std::string().swap(textos_);
    std::vector<size_t>().swap(fines_);
  }

 private:
  size_t Index(int i) const {
    if (i < 0 || i >= Count()) throw platform::EStringListError(i);
    return static_cast<size_t>(i);
  }
  std::vector<T, platform::LargeBlockAllocator<T>> objetos_;
  std::string textos_;         // every entry's string, one after another
  std::vector<size_t> fines_;  // where each entry's string ends in textos_
};

}  // namespace brindock
