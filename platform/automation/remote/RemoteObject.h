// The proxy of an object served by the other end of a connection: every
// call, by name or dispatch id and of any kind, goes to that object. When
// the last reference to the proxy goes, the peer releases its object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "automation/Dispatch.h"
#include "automation/remote/Wire.h"

namespace automation::remote {

class Connection;

class RemoteObject : public Dispatch {
 public:
  RemoteObject(std::shared_ptr<remote::Connection> connection, uint64_t handle, std::string className);
  ~RemoteObject() override;

  std::string ClassName() const override { return className_; }
  const std::shared_ptr<remote::Connection>& Connection() const { return connection_; }
  uint64_t Handle() const { return handle_; }

  using Dispatch::Invoke;
  // A call that passes by reference only the arguments byRef names: the
  // others are sent and do not come back. A late-bound call passes every
  // argument of a method or a property get by reference, and none of an
  // assignment.
  Variant Invoke(std::string_view name, MemberKind kind, Args& args, const ByRef& byRef);
  // A call that passes every argument by value from where it is, without a
  // copy; they stay alive and unchanged until it returns.
  Variant InvokeWithValues(std::string_view name, MemberKind kind, const std::vector<ValueArg>& args);

 protected:
  bool InvokeDynamic(std::string_view name, DispId id, MemberKind kind, Args& args, Variant& result) override;

 private:
  std::shared_ptr<remote::Connection> connection_;
  uint64_t handle_;
  std::string className_;
};

}  // namespace automation::remote
