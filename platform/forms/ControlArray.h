// A control array: elements of one class under one name, told apart by
// Index. Element 0 is made at design time and cannot be unloaded; a loaded
// element copies its settings and starts hidden.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "automation/Error.h"
#include "forms/Control.h"

namespace forms {

template <class T>
class ControlArray {
 public:
  // Creates element 0 in the container.
  ControlArray(Control& container, std::string name) : container_(&container), name_(std::move(name)) {
    auto first = container.Add<T>(name_);
    first->setIndex(0);
    elements_[0] = first;
  }

  // Takes a control made elsewhere as element 0.
  ControlArray(Control& container, std::shared_ptr<T> first) : container_(&container), name_(first->Name()) {
    container.Adopt(first);
    first->setIndex(0);
    elements_[0] = std::move(first);
  }

  // Runs for every element that Load adds (to connect its events).
  std::function<void(T&)> OnLoad;

  // The element; 340 when there is none.
  T& operator()(int16_t index) const { return *Item(index); }
  std::shared_ptr<T> Item(int16_t index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) automation::Raise(automation::errControlArray);
    return it->second;
  }
  bool Exists(int16_t index) const { return elements_.count(index) != 0; }

  // A new element with element 0's settings, hidden; 360 when it exists.
  T& Load(int16_t index) {
    if (index < 0) automation::Raise(automation::errControlArray);
    if (Exists(index)) automation::Raise(360);
    auto e = std::make_shared<T>();
    e->setName(name_);
    e->setIndex(index);
    e->CopySettingsFrom(*elements_.at(0));
    e->setVisible(false);
    container_->Adopt(e);
    elements_[index] = e;
    if (OnLoad) OnLoad(*e);
    return *e;
  }

  // 340 for a missing element; element 0 cannot be unloaded (362).
  void Unload(int16_t index) {
    auto e = Item(index);
    if (index == 0) automation::Raise(362, "", "Can't unload controls created at design time");
    elements_.erase(index);
    container_->RemoveChild(*e);
  }

  int16_t LBound() const { return elements_.begin()->first; }
  int16_t UBound() const { return elements_.rbegin()->first; }
  int32_t Count() const { return int32_t(elements_.size()); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 private:
  Control* container_;
  std::string name_;
  std::map<int16_t, std::shared_ptr<T>> elements_;
};

}  // namespace forms
