#pragma once
// The screen's lists of zones and of catalogue entries: strings in order, each with its object,
// as the string lists of the rest of the program, but with every object held in one block
// beside its string. A room of a hundred thousand zones is then let go in one walk over that
// block and one release, not a hundred thousand scattered ones. Indexing out of range raises
// EStringListError.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/errors.h"

namespace brindock {

template <class T>
class ListaContigua {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  void Add(std::string s, T objeto) { items_.push_back(Item{std::move(s), std::move(objeto)}); }
  // The object is taken over by the list (an empty pointer gives a fresh object).
  void Add(std::string s, std::unique_ptr<T> objeto) {
    Add(std::move(s), objeto ? std::move(*objeto) : T{});
  }
  const std::string& Strings(int i) const { return At(i).texto; }
  // Valid until the list next grows or shrinks.
  T* Objects(int i) { return &items_[Index(i)].objeto; }
  const T* Objects(int i) const { return &items_[Index(i)].objeto; }
  void Delete(int i) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Index(i))); }
  // Hands the block back too: a room of many zones is followed by rooms of a few.
  void Clear() { std::vector<Item>().swap(items_); }

 private:
  struct Item {
    std::string texto;
    T objeto;
  };
  size_t Index(int i) const {
    if (i < 0 || i >= Count()) throw platform::EStringListError(i);
    return static_cast<size_t>(i);
  }
  const Item& At(int i) const { return items_[Index(i)]; }
  std::vector<Item> items_;
};

}  // namespace brindock
