// SPDX-License-Identifier: GPL-3.0-or-later
// How large the window draws the layout: a whole number of device pixels
// for each pixel of the layout, so that the terminals' glyphs and the
// picture stay sharp squares at every size.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

namespace qtfront {

constexpr int kMaxZoom = 3;  // the user's zoom runs from 1x to this

// The device pixels per layout pixel at the user's zoom 1: the nearest whole
// number to the screen's enlargement (its pixel ratio times its text scale,
// `dpr` * `logicalDpi` / 96), rounded up only where the window, `content`
// layout pixels and `frame` device pixels around them, then still fits
// `available` device pixels; never below 1.
int BaseFactor(qreal dpr, qreal logicalDpi, QSize available, QSize content, QSize frame);

// A layout rectangle in logical pixels at `scale` logical pixels per layout
// pixel: the corner rounded down, the size up, so that the whole factor of
// device pixels always has room.
QRect ScaledRect(const QRect& layout, qreal scale);
QSize ScaledSize(const QSize& layout, qreal scale);

// `font`, made smaller where needed until `text` fits `room` with `margin`
// logical pixels on each side.
QFont FittedFont(QFont font, const QString& text, QSize room, int margin);

}  // namespace qtfront
