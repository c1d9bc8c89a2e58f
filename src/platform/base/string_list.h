#pragma once
// An ordered list of strings, each with an optional owned object: the store's zone list,
// catalogue entries and room history. Indexing out of range raises EStringListError.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/errors.h"

namespace platform {

struct NoObject {};

template <class T = NoObject>
class StringList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }

  void Add(std::string s, std::unique_ptr<T> object = nullptr) {
    items_.push_back(Item{std::move(s), std::move(object)});
  }
  const std::string& Strings(int i) const { return At(i).text; }
  T* Objects(int i) const { return At(i).object.get(); }
  void Delete(int i) {
    At(i);
    items_.erase(items_.begin() + i);
  }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    std::string text;
    std::unique_ptr<T> object;
  };
  const Item& At(int i) const {
    if (i < 0 || i >= Count()) throw EStringListError(i);
    return items_[static_cast<size_t>(i)];
  }
  std::vector<Item> items_;
};

}  // namespace platform
