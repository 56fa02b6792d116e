#pragma once

#include <array>

class HandlerGuard;
class PictureLoader;
class PropPluginSeam;
class VideoComponent;
class VideoPhotos;
class ZoomVideoWindows;
struct PictureIdTables;
struct ScreenScale;
struct SeatPanels;
struct VideoPanels;
struct VideoState;

// The four video buttons under every seat's video (ImCmd(0..15), button
// 4 * seat + role): album or close, zoom, photo, own video off; their hover
// pictures and the own buttons' tooltips.
class VideoButtons {
public:
    struct Parts {
        VideoState& state;
        VideoComponent& component;
        VideoPanels& panels;
        SeatPanels& seats;
        const ScreenScale& scale;
        PictureLoader& pictures;
        const PictureIdTables& pictureIds;
        PropPluginSeam& props;
        VideoPhotos& photos;
        ZoomVideoWindows& zoom;
        // Where the clicks and moves run; none in some tests.
        HandlerGuard* guard = nullptr;
    };
    // Listens to the buttons and bars; a bar shows its buttons' normal
    // pictures whenever it is shown.
    explicit VideoButtons(Parts parts);

    void ImCmd_Click(int index);
    void ImCmd_MouseMove(int index);
    void PicLocal_MouseMove();

    bool ImCmdHover(int index) const { return m_hover.at(static_cast<std::size_t>(index)); }

private:
    void ShowNormalPictures(int seat);
    void TurnOwnVideoOff();
    void CloseSeatVideo(int seat);
    void LoadPicture(int index, bool hover);

    Parts m_parts;
    // The buttons showing their hover picture until the pointer leaves them.
    std::array<bool, 16> m_hover{};
};
