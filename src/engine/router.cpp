#include "engine/router.h"

#include <stdexcept>

namespace driftlog::engine {
namespace {

std::string_view argKind(const Arg& arg) {
  if (std::holds_alternative<int>(arg)) return "an integer";
  if (std::holds_alternative<std::string>(arg)) return "a string";
  return "no argument";
}

}  // namespace

void Router::add(std::string name, Handler handler) {
  if (handlers_.count(name) != 0) throw std::logic_error("handler registered twice: " + name);
  handlers_.emplace(std::move(name), std::move(handler));
}

void Router::reg(std::string name, NoArgHandler handler) {
  add(std::move(name), std::move(handler));
}
void Router::reg(std::string name, IntHandler handler) { add(std::move(name), std::move(handler)); }
void Router::reg(std::string name, StringHandler handler) {
  add(std::move(name), std::move(handler));
}

bool Router::knows(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }

Status Router::send(std::string_view name, const Arg& arg) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    return Status::error("no handler is registered for message \"" + std::string(name) + "\"");
  }
  const Handler& handler = it->second;
  if (const auto* f = std::get_if<NoArgHandler>(&handler)) {
    if (!std::holds_alternative<std::monostate>(arg)) {
      return Status::error("message \"" + std::string(name) + "\" takes no argument, got " +
                           std::string(argKind(arg)));
    }
    (*f)();
  } else if (const auto* f = std::get_if<IntHandler>(&handler)) {
    const int* value = std::get_if<int>(&arg);
    if (value == nullptr) {
      return Status::error("message \"" + std::string(name) + "\" takes an integer, got " +
                           std::string(argKind(arg)));
    }
    (*f)(*value);
  } else if (const auto* f = std::get_if<StringHandler>(&handler)) {
    const std::string* value = std::get_if<std::string>(&arg);
    if (value == nullptr) {
      return Status::error("message \"" + std::string(name) + "\" takes a string, got " +
                           std::string(argKind(arg)));
    }
    (*f)(*value);
  }
  return Status::ok();
}

void Router::regRelay(std::string relay, std::string method, std::string message) {
  std::string key = relay + "." + method;
  if (!relays_.emplace(key, std::move(message)).second) {
    throw std::logic_error("relay method registered twice: " + key);
  }
}

bool Router::knowsRelay(std::string_view relayMethod) const {
  return relays_.find(relayMethod) != relays_.end();
}

std::string Router::relayMessage(std::string_view relayMethod) const {
  auto it = relays_.find(relayMethod);
  return it == relays_.end() ? std::string() : it->second;
}

Status Router::trigger(const Binding& binding, const Element& source) const {
  switch (binding.kind) {
    case Binding::Kind::None:
      return Status::ok();
    case Binding::Kind::Call:
      return send(binding.name, binding.arg);
    case Binding::Kind::Relay: {
      auto it = relays_.find(binding.name);
      if (it == relays_.end()) {
        return Status::error("no row relay method \"" + binding.name + "\"");
      }
      const Element* row = source.enclosing(ElementKind::Row);
      if (row == nullptr) {
        return Status::error("relay \"" + binding.name + "\" is not on a row");
      }
      return send(it->second, row->name());
    }
    case Binding::Kind::Ui:
      return Status::error("\"" + binding.name + "\" is an action of the view");
  }
  return Status::ok();
}

}  // namespace driftlog::engine
