#pragma once

#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QPixmap>

#include <vector>

// Loads every id as an empty picture and remembers the order of loads.
class RecordingPictureLoader : public PictureLoader {
public:
    using PictureLoader::LoadGifResource;
    bool LoadGifResource(int id, PictureControl& target) override
    {
        loads.push_back(id);
        target.setPicture(QPixmap(), id);
        return true;
    }
    std::vector<int> loads;
};
