#pragma once

#include <QString>

class PictureControl;
class PictureLoader;
struct PictureIdTables;

// Loads the portrait numbered by picIndex (decimal text) into target. An index
// that was never set, is not a number or lies outside 0..19 leaves target as
// it was.
void ShowPortrait(PictureLoader& pictures, const PictureIdTables& ids, const QString& picIndex,
                  PictureControl& target);
