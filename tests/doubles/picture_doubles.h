#pragma once

#include "platform/clock.h"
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

// Notes each picture load with the virtual time it happened at.
class TimedPictureLoader : public PictureLoader {
public:
    struct Load {
        qint64 atMs;
        int id;
        PictureControl* target;
    };
    using PictureLoader::LoadGifResource;
    bool LoadGifResource(int id, PictureControl& target) override
    {
        loads.push_back({clock ? clock->nowMs() : 0, id, &target});
        target.setPicture(QPixmap(), id);
        return true;
    }
    const Clock* clock = nullptr;
    std::vector<Load> loads;
};
