#pragma once

#include "gif_writer.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

// Helpers of the animated pictures and the zoom-window backgrounds.
namespace animation {

// Turns full-screen states into GIF frames: each frame covers only the
// rectangle that changes, and a frame whose pixels vanish in the next state
// is disposed of by restoring the background (2), every other one is kept (1).
GifPicture EncodeStates(const std::vector<QImage>& states, const std::vector<int>& delaysCs, int loopCount);

// Counts the frames of each disposal method, for checks while drawing.
int CountDisposal(const GifPicture& picture, int disposal);

// A four-pointed twinkle.
void Twinkle(QPainter& painter, const QPointF& centre, double radius, const QColor& fill, const QColor& outline);

// A star with the given number of points.
void Star(QPainter& painter, const QPointF& centre, double outer, double inner, int points, double rotationDeg,
          const QColor& fill, const QColor& outline, double outlineWidth = 1.2);

// Text with a dark outer and a light inner outline and a vertical gradient,
// fitted into box (narrowed a little before it is shrunk).
void FestiveText(QPainter& painter, const QRectF& box, const QString& text, const QColor& top, const QColor& bottom,
                 const QColor& outer, double outerWidth, const QColor& inner, double innerWidth, bool serif = true);

// A red ribbon with folded ends and gilt text; width grows to unroll it.
void Ribbon(QPainter& painter, const QRectF& box, const QString& text, double shown = 1.0);

// Opaque wooden zoom-window frame around a black video field.
QImage ZoomFrame(int width, int height, double scale, const QRectF& field, double stripHeight);

} // namespace animation
