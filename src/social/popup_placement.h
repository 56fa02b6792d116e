#pragma once

#include <QPoint>

class QWidget;

// Where the chat history and the phrase window open, in screen pixels: under
// the middle of the table, measured in the window's twips as the layout
// designed it. Full size: 0.66 of the table picture's height and 0.3 of its
// width; small layout: 0.6 and 0.22 of the main window's.
QPoint PopupPlace(const QWidget& mainWindow, const QWidget& Pic1, bool smallLayout);

