#include "ui/app_options.h"

namespace driftlog::ui {

std::optional<AppOptions> parseOptions(const QStringList& arguments, QString& error) {
  AppOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    auto value = [&](const char* name) -> std::optional<QString> {
      if (i + 1 >= arguments.size()) {
        error = QStringLiteral("%1 needs a value").arg(QLatin1String(name));
        return std::nullopt;
      }
      return arguments[++i];
    };
    if (arg == QLatin1String("--data-dir")) {
      std::optional<QString> dir = value("--data-dir");
      if (!dir) return std::nullopt;
      options.dataDir = *dir;
    } else if (arg == QLatin1String("--script")) {
      std::optional<QString> file = value("--script");
      if (!file) return std::nullopt;
      options.script = *file;
    } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      options.help = true;
    } else {
      error = QStringLiteral("unknown option %1").arg(arg);
      return std::nullopt;
    }
  }
  return options;
}

QString usage() {
  return QStringLiteral(
      "Usage: driftlog [--data-dir DIR] [--script FILE] [-platform NAME]\n"
      "  --data-dir DIR   keep sheets in DIR instead of the per-user data folder\n"
      "  --script FILE    run FILE through the app's widgets, then quit (see README.md)\n"
      "  -platform NAME   a Qt platform; use 'offscreen' where there is no display\n");
}

}  // namespace driftlog::ui
