#include "console/app/console_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap Render(int size, qreal pixelRatio) {
  QPixmap pixmap(QSize(size, size) * pixelRatio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(QStringLiteral(":/icons/tovrinbench.svg"));
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  pixmap.setDevicePixelRatio(pixelRatio);
  return pixmap;
}

}  // namespace

QPixmap ConsoleIconPixmap(int size) {
  // The resource sits in a static library, so its registration must be pulled in by name.
  static const bool registered = [] {
    Q_INIT_RESOURCE(tovrinbench);
    return true;
  }();
  (void)registered;
  return Render(size, qGuiApp->devicePixelRatio());
}

QIcon ConsoleIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(ConsoleIconPixmap(size));
  return icon;
}
