// A server program for the tests: serves a TestRoot over the connection it
// was started with, and ends when that connection drops.
#include <unistd.h>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/remote/Process.h"

using namespace automation;

namespace {

// The one member is registered under DISPID_VALUE, the id of an object's default member, and has
// no let, so a caller can read the number but not set it.
class Child : public Dispatch {
 public:
  explicit Child(int32_t v) : value(v) {}
  int32_t value;
  std::string ClassName() const override { return "Child"; }
  const MemberTable& Members() const override {
    static const MemberTable t =
        MemberBuilder<Child>().get("Value", DISPID_VALUE, [](Child& c, Args&) { return Variant(c.value); }).build();
    return t;
  }
};

class TestRoot : public Dispatch {
 public:
  // Weak because main hands the root to the connection: an owning pointer back could keep both
  // alive for good.
  std::weak_ptr<remote::Connection> connection;
  std::string name = "server";
  ObjectPtr listener;
  std::vector<ObjectPtr> kept;
  Variant value;

  std::string ClassName() const override { return "TestRoot"; }
  const MemberTable& Members() const override {
    // Built on the first call and shared by all TestRoots, so the handlers capture nothing and get
    // their object as the first parameter.
    static const MemberTable t =
        MemberBuilder<TestRoot>()
            .method("Add", 1, [](TestRoot&, Args& a) { return Add(Arg(a, 0), Arg(a, 1)); })
            .get("Name", 2, [](TestRoot& r, Args&) { return Variant(r.name); })
            .let("Name", 2,
                 [](TestRoot& r, Args& a) {
                   r.name = CStr(Arg(a, 0));
                   return Variant();
                 })
            .method("Swap", 3,
                    [](TestRoot&, Args& a) {
                      Arg(a, 1);
                      // Args is changed in place, which is how new values get back to a caller
                      // that passed its arguments by reference.
                      std::swap(a[0], a[1]);
                      return Variant();
                    })
            .method("Echo", 4, [](TestRoot&, Args& a) { return a.empty() ? Variant() : a[0]; })
            .method("Fail", 5,
                    [](TestRoot&, Args& a) -> Variant {
                      // The caller picks the number and the rest is fixed, so a test can compare
                      // each field. The lambda has to name Variant as its return type, since a
                      // body that only throws would give void.
                      throw Error(CLng(Arg(a, 0)), "TestServer", "The server failed", "server.hlp", 77);
                    })
            .method("Register", 6,
                    [](TestRoot& r, Args& a) {
                      r.listener = ObjectAs<Dispatch>(Arg(a, 0));
                      return Variant();
                    })
            .method("Unregister", 7,
                    [](TestRoot& r, Args&) {
                      r.listener.reset();
                      return Variant();
                    })
            .method("Fire", 8,
                    [](TestRoot& r, Args& a) {
                      if (!r.listener) Raise(errObjectNotSet, "TestServer");
                      // The listener gets an Args of its own, so what it writes to its argument
                      // lands in event[0] and is returned from there, while a stays as it was.
                      Args event{Arg(a, 0)};
                      try {
                        r.listener->Invoke("HandleEvent", MemberKind::Method, event);
                      } catch (...) {
                        PassOn("TestServer");
                      }
                      return event[0];
                    })
            .get("Child", 9, [](TestRoot&, Args& a) { return Variant(std::make_shared<Child>(CLng(Arg(a, 0)))); })
            .get("TableSize", 10,
                 [](TestRoot& r, Args&) { return Variant(int32_t(r.connection.lock()->ObjectCount())); })
            .method("Same", 11, [](TestRoot&, Args& a) { return Variant(Arg(a, 0).Object() == Arg(a, 1).Object()); })
            .method("Quit", 12, [](TestRoot&, Args&) -> Variant { ::_exit(3); })
            .method("Keep", 13,
                    [](TestRoot& r, Args& a) {
                      r.kept.push_back(ObjectAs<Dispatch>(Arg(a, 0)));
                      return Variant(a[0].Object()->ClassName());
                    })
            .get("Value", 15, [](TestRoot& r, Args&) { return r.value; })
            .let("Value", 15,
                 [](TestRoot& r, Args& a) {
                   r.value = Arg(a, 0);
                   return Variant();
                 })
            .method("Forget", 14,
                    [](TestRoot& r, Args&) {
                      r.kept.clear();
                      return Variant();
                    })
            .build();
    return t;
  }
};

}  // namespace

// The exit code tells how the program ended: 2 without an inherited connection, 0 once Serve has
// returned, 3 through Quit, which leaves at once without answering.
int main() {
  auto connection = remote::InheritedConnection("TestServer");
  if (!connection) return 2;
  auto root = std::make_shared<TestRoot>();
  // Has to be set before Serve takes the root, as TableSize uses the locked pointer at once. The
  // lock succeeds while serving because main still holds the connection.
  root->connection = connection;
  connection->Serve(std::move(root));
  return 0;
}
