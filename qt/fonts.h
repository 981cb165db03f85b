// Fonts named by the layouts, with a metric match where a family is missing.
#pragma once

#include <QFont>
#include <QString>

// The named family at the given point size; when the family is not
// installed, its closest metric match (Arial: Liberation Sans, Times New
// Roman: Liberation Serif, Arial Black: a black or bold sans).
QFont NamedFont(const QString& family, double pointSize, bool bold = false);
