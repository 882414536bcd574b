#pragma once

// The windows' layout is given in twips, 1440 to the inch: 15 twips make one logical pixel at
// 96 dots per inch. Qt's high-DPI scaling maps logical pixels to the screen.

#include <QRect>
#include <QSize>

namespace bloomscout {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Px(int twips) { return twips / kTwipsPerPixel; }

// A rectangle given as Left, Top, Width, Height in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

constexpr QSize TwipsSize(int width, int height) { return QSize(Px(width), Px(height)); }

}  // namespace bloomscout
