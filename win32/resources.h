// Numbers of the program's resources, shared by the resource script and the
// code that loads them.
#pragma once

#define SPANWRIGHT_ICON 1

// The pictures as PNG data (RCDATA), each drawn at 1, 2 and 3 times its
// size: the number of a drawing is its base plus its scale.
#define SPANWRIGHT_GLOBE_BASE 100  // frame f at scale s: 100 + 10 f + s
#define SPANWRIGHT_PICTURE_BASE 200
#define SPANWRIGHT_CURSOR_BASE 300
