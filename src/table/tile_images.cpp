#include "table/tile_images.h"

#include "ui/main_form.h"
#include "ui/picture_resources.h"
#include "protocol/run_time_error.h"
#include "protocol/tiles.h"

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
