#pragma once

class PictureControl;
class PictureLoader;
struct PictureIdTables;
struct TableControls;

// Draws tiles: the 136 tile controls, the loader and the tile id table.
class TileImages {
public:
    TileImages(TableControls& table, PictureLoader& loader, const PictureIdTables& ids);

    // The tile control; an index outside 0..135 is a RunTimeError.
    PictureControl& Tile(int imageIndex) const;

    // Hides the tile control, gives it tile picture `picture` (0..183) and shows
    // it again. A control or picture index out of range is a RunTimeError.
    void SetTileImage(int imageIndex, int picture);

private:
    TableControls& m_table;
    PictureLoader& m_loader;
    const PictureIdTables& m_ids;
};
