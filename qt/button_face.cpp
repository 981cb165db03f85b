#include "qt/button_face.h"

#include <QPalette>
#include <QPushButton>

#include "qt/classic_style.h"

void SetButtonFace(QPushButton& button, const QColor& face) {
  // A style that paints the face from the palette, on every desktop.
  button.setStyle(&ClassicStyle());
  QPalette palette = button.palette();
  palette.setColor(QPalette::Button, face);
  palette.setColor(QPalette::ButtonText, Qt::black);
  button.setPalette(palette);
}
