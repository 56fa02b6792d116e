#pragma once

class QWidget;

// Changes only the point size of a control's font, as the layout code does
// when it adapts a control to the small screen.
void SetPointSize(QWidget& control, int points);
