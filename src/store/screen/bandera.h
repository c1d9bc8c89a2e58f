#pragma once
// A flag set for the length of a scope and put back to what it was however the scope ends,
// so that a failed step (a room that does not load) leaves no flag standing.

namespace brindock {

class Bandera {
 public:
  explicit Bandera(bool& flag, bool valor = true) : flag_(flag), antes_(flag) { flag_ = valor; }
  ~Bandera() { flag_ = antes_; }
  Bandera(const Bandera&) = delete;
  Bandera& operator=(const Bandera&) = delete;

 private:
  bool& flag_;
  bool antes_;
};

}  // namespace brindock
