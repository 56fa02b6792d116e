#pragma once

class MainForm;
class PictureLoader;
struct PictureIdTables;

// What drawing a tile needs: the tile controls, the loader and the id table.
struct TilePictures {
    MainForm& form;
    PictureLoader& loader;
    const PictureIdTables& ids;
};

// Hides the tile control, gives it tile picture `picture` (0..183) and shows
// it again. A control or picture index out of range is a RunTimeError.
void SetTileImage(TilePictures& pictures, int imageIndex, int picture);
