#include "forms/ForeignOwner.h"

#include <exception>

namespace forms {

namespace {
thread_local ForeignOwner* current = nullptr;
}  // namespace

ForeignOwner::ForeignOwner(std::function<int64_t()> id) : id_(std::move(id)), outer_(current) { current = this; }

ForeignOwner::~ForeignOwner() {
  current = outer_;
  // The window system's object goes before the scope is left.
  handle_.reset();
}

ForeignOwner* ForeignOwner::Current() { return current; }

int64_t ForeignOwner::Id() {
  if (!known_) {
    known_ = 0;
    try {
      if (id_) known_ = id_();
    } catch (const std::exception&) {
      // The other program is gone: its window owns nothing.
    }
  }
  return *known_;
}

}  // namespace forms
