// Handles that close themselves: each holds one handle, or null, and closes
// it when it goes out of scope, on every road out of a function.
#pragma once
#include <stdlib.h>
#include <windows.h>

template <class H, void (*close)(H)>
class Owned {
 public:
  Owned() = default;
  explicit Owned(H h) : h_(h) {}
  ~Owned() {
    if (h_) close(h_);
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  H get() const { return h_; }
  H operator->() const { return h_; }
  explicit operator bool() const { return h_ != H(); }
  // For the COM calls that hand a new pointer back through an argument; they
  // leave null there when they fail. Only while nothing is held.
  H* out() { return &h_; }

 private:
  H h_ = H();
};

inline void close_key(HKEY k) { RegCloseKey(k); }
template <class T>
void release(T* com) {
  com->Release();
}
template <class T>
void free_block(T* p) {
  free(p);
}

using OwnedKey = Owned<HKEY, close_key>;
template <class T>
using ComPointer = Owned<T*, release<T>>;
// A block of malloc.
template <class T>
using Block = Owned<T*, free_block<T>>;
