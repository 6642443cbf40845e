#include "ui/keep_awake.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>

namespace driftlog::ui {
namespace {

constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

}  // namespace

void KeepAwake::inhibit() {
  if (active_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || bus.interface() == nullptr ||
      !bus.interface()->isServiceRegistered(kService).value()) {
    return;
  }
  QDBusInterface saver(kService, kPath, kService, bus);
  QDBusReply<quint32> reply =
      saver.call("Inhibit", QStringLiteral("Driftlog"), QStringLiteral("A game sheet is open"));
  if (reply.isValid()) {
    cookie_ = reply.value();
    active_ = true;
  }
}

KeepAwake::~KeepAwake() {
  if (!active_) return;
  QDBusInterface saver(kService, kPath, kService, QDBusConnection::sessionBus());
  saver.call("UnInhibit", cookie_);
}

}  // namespace driftlog::ui
