#pragma once

class MainForm;
class OwnCamera;
class PictureLoader;
class PropHostSeam;
struct PictureIdTables;
struct ScreenScale;
struct SessionState;

// The two layout steps of start-up: first everything that belongs to the four
// players around the table, then the parts of the table that belong to no
// single player, with the own camera over the own avatar.
class TableLayout {
public:
    TableLayout(MainForm& form, SessionState& session, const ScreenScale& scale, PictureLoader& pictures,
                const PictureIdTables& pictureIds, PropHostSeam& props, OwnCamera& camera);

    // Wild-tile panel, avatars, video frames and name bars, toolbar, seat
    // labels, location strip, ready markers, bank button.
    void LayoutPlayerPanels();
    // The seat labels and the location strip.
    void LayoutSeatInfoLabels();
    // Countdown, claim and "跑" buttons, tiles and dice, message lines, chat
    // box, web panel, own camera, multiplier displays and rule notices, the
    // dealer plate.
    void LayoutPlayArea();

private:
    void LayoutCountdown();
    void LayoutClaimButtons();
    void LayoutTilesAndDice();
    void LayoutMessageLines();
    void LayoutMultipliers();
    void LayoutDealerMark();

    MainForm& m_form;
    SessionState& m_session;
    const ScreenScale& m_scale;
    PictureLoader& m_pictures;
    const PictureIdTables& m_pictureIds;
    PropHostSeam& m_props;
    OwnCamera& m_camera;
};
