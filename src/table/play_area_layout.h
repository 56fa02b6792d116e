#pragma once

class MainForm;
class PictureLoader;
class VideoComponent;
struct PictureIdTables;
struct SessionState;
struct VideoState;

// The second layout step of start-up: the parts of the table that belong to
// no single player, and the own camera over the own avatar.
struct PlayAreaParts {
    MainForm& form;
    VideoState& video;
    SessionState& session;
    VideoComponent& videoComponent;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    float ScaleX;
    float ScaleY;
};

void LayoutPlayArea(PlayAreaParts parts);
