#pragma once

#include <QImage>
#include <QSize>

// The treasure chests, drawn at the size they are shown.
QImage ClosedChestPicture(QSize size);
QImage OpenChestPicture(QSize size);
