#pragma once

#include "core/core_services.h"

class MainForm;

// Paints the main window's frame from the skin picture and places the title
// bar on it. Coordinates are the window's twips, as the frame was designed.
class WindowSkin : public SkinPainter {
public:
    // The skin picture's regions, in twips: a 120-wide column at each side,
    // a 300-high title band and a 120-high bottom band around a 2880-high
    // middle that the side pieces stretch.
    static constexpr int EdgeTwips = 120;
    static constexpr int TitleBandTwips = 300;
    static constexpr int RightColumnTwips = 570;
    static constexpr int BottomBandTopTwips = 3180;
    static constexpr int SideHeightTwips = 2880;

    // Title-bar places, in twips.
    static constexpr int IconTwips = 50;
    static constexpr int IconSizeTwips = 240;
    static constexpr int ButtonTopTwips = 25;
    static constexpr int CloseRightMarginTwips = 70;
    static constexpr int ButtonGapTwips = 30;
    static constexpr int DragBarLeftTwips = 290;
    static constexpr int DragBarBelowButtonsTwips = 50;
    static constexpr int CaptionLeftTwips = 300;

    explicit WindowSkin(MainForm& form);

    void DrawSkin() override;

private:
    void PaintFrame();
    void PlaceTitleBar();

    MainForm& m_form;
};
