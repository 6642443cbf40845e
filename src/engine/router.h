#pragma once
// The Router delivers named messages to the handlers registered under those names, the way
// controls and row relays reach the controller. Each handler declares the argument it
// takes (none, an integer or a string); a message nobody registered, or one sent with the
// wrong kind of argument, is refused with a Status, never a crash.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/element.h"
#include "engine/result.h"

namespace driftlog::engine {

class Router {
 public:
  using NoArgHandler = std::function<void()>;
  using IntHandler = std::function<void(int)>;
  using StringHandler = std::function<void(const std::string&)>;

  // Registering a name twice is a programming error and throws std::logic_error.
  void reg(std::string name, NoArgHandler handler);
  void reg(std::string name, IntHandler handler);
  void reg(std::string name, StringHandler handler);

  bool knows(std::string_view name) const;
  Status send(std::string_view name, const Arg& arg = {}) const;

  // A row relay method: `relay.method` sends `message` with the name of its row.
  void regRelay(std::string relay, std::string method, std::string message);
  bool knowsRelay(std::string_view relayMethod) const;
  // The message a relay method sends, or "" when there is no such method.
  std::string relayMessage(std::string_view relayMethod) const;

  // Runs what a control's binding asks for on behalf of `source`. Ui bindings belong to
  // the view and are refused here.
  Status trigger(const Binding& binding, const Element& source) const;

 private:
  using Handler = std::variant<NoArgHandler, IntHandler, StringHandler>;
  void add(std::string name, Handler handler);

  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, std::string, std::less<>> relays_;
};

}  // namespace driftlog::engine
