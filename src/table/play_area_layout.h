#pragma once

class MainForm;
class VideoComponent;
struct VideoState;

// The second layout step of start-up: the parts of the table that belong to
// no single player, and the own camera over the own avatar.
struct PlayAreaParts {
    MainForm& form;
    VideoState& video;
    VideoComponent& videoComponent;
    float ScaleX;
    float ScaleY;
};

void LayoutPlayArea(PlayAreaParts parts);
