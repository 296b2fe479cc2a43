// The window of another program that this program's dialogs belong to while
// that program waits for an answer: a wizard's page in a runtime of its own,
// whose request the program is answering, asks for a picture file, and the
// file dialog must open over that page, not under it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace forms {

// While one lives on the thread, the dialogs, message boxes, input boxes and
// modal forms the program opens belong to the other program's window, unless
// one of the program's own modal windows is in front (which they then belong
// to): the window system keeps them above that window and gives them the
// input. They nest; the innermost holds.
class ForeignOwner {
 public:
  // id gives the other window's display id (DisplayWindowId in that
  // program); it is asked for only when a window opens, once, and a failure
  // or 0 leaves the windows as they would be.
  explicit ForeignOwner(std::function<int64_t()> id);
  ~ForeignOwner();
  ForeignOwner(const ForeignOwner&) = delete;
  ForeignOwner& operator=(const ForeignOwner&) = delete;

  // The innermost one living on the thread, or nullptr.
  static ForeignOwner* Current();
  // The other window's display id; 0 for none.
  int64_t Id();
  // What the window system made of the other window, released with the scope.
  std::shared_ptr<void>& Handle() { return handle_; }

 private:
  std::function<int64_t()> id_;
  std::optional<int64_t> known_;
  std::shared_ptr<void> handle_;
  ForeignOwner* outer_;
};

}  // namespace forms
