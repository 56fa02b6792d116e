#pragma once

class MainForm;
class PictureLoader;
struct PictureIdTables;
struct PropHostState;
struct SessionState;

struct PlayerPanelsParts {
    MainForm& form;
    SessionState& session;
    PropHostState& props;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    float ScaleX;
    float ScaleY;
};

// The first layout step of start-up: everything that belongs to the four
// players around the table (wild-tile panel, avatars, video frames and name
// bars, toolbar, seat labels, location strip, ready markers, bank button).
void LayoutPlayerPanels(PlayerPanelsParts parts);

// The seat labels and the location strip.
void LayoutSeatInfoLabels(PlayerPanelsParts& parts);
