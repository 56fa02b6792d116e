#pragma once

class QColor;
class QWidget;

// A control's colours through its palette rather than a style sheet: a
// style sheet costs a parse at start-up and a style of its own for the
// control, for what a palette colour does alike.
//
// The colour of a label's text.
void SetTextColour(QWidget& control, const QColor& text);
// A label that fills its box with a colour behind its text.
void SetFilledBackground(QWidget& control, const QColor& background);
