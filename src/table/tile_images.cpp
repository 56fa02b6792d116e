#include "table/tile_images.h"

#include "core/main_form.h"
#include "core/picture_resources.h"
#include "core/run_time_error.h"
#include "table/tiles.h"

void SetTileImage(TilePictures& pictures, int imageIndex, int picture)
{
    if (imageIndex < 0 || imageIndex >= MainForm::TileCount)
        throw RunTimeError("tile control index out of range");
    if (picture < 0 || picture >= TilePictureCount)
        throw RunTimeError("tile picture index out of range");
    PictureControl& control = *pictures.form.MJ_Image[imageIndex];
    control.hide();
    pictures.loader.LoadGifResource(pictures.ids.TilePicIds[picture], control);
    control.show();
}
