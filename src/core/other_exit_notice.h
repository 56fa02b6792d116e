#pragma once

#include <QWidget>

class PictureControl;
class QLabel;
struct LeaveDialogContext;

// frmOtherExit, the game-over notice: its text comes from the dispatcher;
// imgOK leaves the table for the lobby, imgCancel stays at the closed table.
// Built once; loading prepares it anew, unloading hides it.
class OtherExitNotice : public QWidget {
public:
    // The design's pixels.
    static constexpr int DesignWidth = 320;
    static constexpr int DesignHeight = 160;
    static constexpr int ButtonWidth = 70;
    static constexpr int ButtonHeight = 30;

    explicit OtherExitNotice(LeaveDialogContext& context);

    PictureControl* Picture;  // the notice's background
    QLabel* Label1;
    PictureControl* imgOK;
    PictureControl* imgCancel;

    // Loading runs Form_Load once until the next Unload.
    void Load();
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    void imgOK_Click();
    void imgCancel_Click();

private:
    void Form_Load();

    LeaveDialogContext& m_context;
    bool m_loaded = false;
};
