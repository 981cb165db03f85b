// The window icon as SVG files, written from the shapes the PNG icons are
// painted from (icon_shape.h).
#pragma once

#include <QByteArray>

namespace icon {

// In colour, for any size (hicolor/scalable).
QByteArray ScalableSvg();
// In one colour, which the desktop replaces with its own, for panels and
// menus (hicolor/symbolic, "-symbolic" names).
QByteArray SymbolicSvg();

}  // namespace icon
