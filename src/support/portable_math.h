#pragma once

// Functions whose results decide game logic (a heading, a facing, the nearest cell) and so must agree to the bit on
// every processor. The C library's own differ in the last bit between processors, and between its builds for one.
// These use only the operations that IEEE 754 rounds exactly (+, -, *, / and the square root), in double, and round
// once to float at the end; they are as exact as a float can hold and agree with the standard ones on every special
// value.

namespace farland {

// Radians in [-pi, pi].
float Atan2(float y, float x);
// Radians in [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
// Radians in [0, pi]; NaN outside [-1, 1].
float Acos(float x);
// The length of (x, y), which never overflows.
float Hypot(float x, float y);

}  // namespace farland
