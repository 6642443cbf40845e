#pragma once
// The command line of driftlog, after Qt has taken its own options (-platform, ...).

#include <QString>
#include <QStringList>
#include <optional>

namespace driftlog::ui {

struct AppOptions {
  QString dataDir;  // empty: the per-user application data folder
  QString script;   // empty: run interactively
  bool help = false;
};

// The options, or nullopt with `error` set when the command line is wrong.
std::optional<AppOptions> parseOptions(const QStringList& arguments, QString& error);

QString usage();

}  // namespace driftlog::ui
