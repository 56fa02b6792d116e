/*
 * Looks up tile controls by index and loads tile pictures into them through the picture loader and
 * the id table.
 */
#include "table/tile_images.h"

#include "protocol/run_time_error.h"
#include "protocol/tiles.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/table_controls.h"

TileImages::TileImages(TableControls& table, PictureLoader& loader, const PictureIdTables& ids)
    : m_table(table)
    , m_loader(loader)
    , m_ids(ids)
{
}

PictureControl& TileImages::Tile(int imageIndex) const
{
    if (imageIndex < 0 || imageIndex >= TableControls::TileCount)
        throw RunTimeError("tile control index out of range");
    return *m_table.MJ_Image[imageIndex];
}

void TileImages::SetTileImage(int imageIndex, int picture)
{
    // The control index is checked first, so a call with both indexes bad reports the control
    // error.
    PictureControl& control = Tile(imageIndex);
    if (picture < 0 || picture >= TilePictureCount)
        throw RunTimeError("tile picture index out of range");
    control.hide();
    m_loader.LoadGifResource(m_ids.TilePicIds[picture], control);
    control.show();
}
