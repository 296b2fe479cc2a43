// An event of a class: a list of handlers, raised in the order they connected.
// Arguments declared as references let a handler answer (a Cancel flag).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace automation {

template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;
  using Connection = uint64_t;

  Connection connect(Handler h) {
    Connection id = ++last_;
    handlers_->push_back({id, std::move(h)});
    return id;
  }
  void disconnect(Connection id) {
    auto& hs = *handlers_;
    for (auto it = hs.begin(); it != hs.end(); ++it)
      if (it->first == id) {
        hs.erase(it);
        return;
      }
  }
  void clear() { handlers_->clear(); }
  bool empty() const { return handlers_->empty(); }
  size_t size() const { return handlers_->size(); }

  // Raises the event. A handler may connect or disconnect others while it
  // runs; the raise goes to the handlers connected when it began.
  void operator()(A... args) const {
    auto snapshot = *handlers_;
    for (auto& [id, h] : snapshot) h(std::forward<A>(args)...);
  }

 private:
  std::shared_ptr<std::vector<std::pair<Connection, Handler>>> handlers_ =
      std::make_shared<std::vector<std::pair<Connection, Handler>>>();
  Connection last_ = 0;
};

}  // namespace automation
