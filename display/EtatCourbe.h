#pragma once
// What the screen keeps of each curve to draw it, beside the measurements:
// the axis it is drawn on and its scale. The measurements only hold what
// was measured; none of this is saved or exported.
#include <cstdint>

struct TEtatCourbe {
    int32_t cal = -1;  // calibre its axis serves: the input's at acquisition
    int32_t axe = -1;  // index of its vertical axis, -1 none
    float ech = 0;     // pixels per volt at zoom 1 (that of its axis)
};
