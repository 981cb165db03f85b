#include "winutil/ButtonFace.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

// One style for every coloured button, owned by the application.
QStyle* PaletteStyle() {
  static QStyle* const style = [] {
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion != nullptr) fusion->setParent(qApp);
    return fusion;
  }();
  return style;
}

}  // namespace

void SetButtonFace(QPushButton& button, const QColor& face) {
  if (QStyle* style = PaletteStyle()) button.setStyle(style);
  QPalette palette = button.palette();
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::ButtonText, Qt::black);
  button.setPalette(palette);
}
