#include "automation/remote/RemoteObject.h"

#include "automation/remote/Connection.h"

namespace automation::remote {

RemoteObject::RemoteObject(std::shared_ptr<remote::Connection> connection, uint64_t handle, std::string className)
    : connection_(std::move(connection)), handle_(handle), className_(std::move(className)) {}

RemoteObject::~RemoteObject() { connection_->ProxyReleased(handle_); }

bool RemoteObject::InvokeDynamic(std::string_view name, DispId id, MemberKind kind, Args& args, Variant& result) {
  result = connection_->Call(handle_, name, id, kind, args, ByRef::For(kind));
  return true;
}

Variant RemoteObject::Invoke(std::string_view name, MemberKind kind, Args& args, const ByRef& byRef) {
  return connection_->Call(handle_, name, 0, kind, args, byRef);
}

Variant RemoteObject::InvokeWithValues(std::string_view name, MemberKind kind, const std::vector<ValueArg>& args) {
  return connection_->CallWithValues(handle_, name, kind, args);
}

}  // namespace automation::remote
