#pragma once

#include <QImage>
#include <QSize>

namespace forms {

// The table picture: felt, the wooden frame with the seat plates, the side
// columns and the bottom band. Drawn from the 1024 x 768 layout scaled to
// `size` (1024 x 768 or 800 x 600), at that size rather than shrunk.
QImage DrawTablePicture(QSize size);

} // namespace forms
