#pragma once

#include "video/table_video_links.h"

// The seat video's links until they are built: nothing to connect.
class NoTableVideoLinks : public TableVideoLinks {
public:
    void ConnectTableVideo() override {}
};
