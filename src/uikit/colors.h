#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

// Colour values as the window designs give them: a long of blue × 65536 + green × 256 + red,
// or one of the system colours below, which follow the palette.
namespace colors {

constexpr long kWindowText = 33554432;
constexpr long kButtonFace = 67108864;
constexpr long kWindowBackground = 1073741824;
constexpr long kBlack = 0;
constexpr long kGrey = 8421504;
constexpr long kButtonGrey = 12632256;
constexpr long kWhite = 16777215;
// The colour of an active title bar.
constexpr long kActiveTitle = 227L * 65536 + 84L * 256;

// How a colour value is shown: the system colours from the palette, any other value by its
// low three bytes.
QColor toQColor(long value, const QPalette &palette = QApplication::palette());
long toLong(const QColor &color);

} // namespace colors
