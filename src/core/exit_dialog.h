#pragma once

#include <QWidget>

class PictureControl;
class QLabel;
struct LeaveDialogContext;

// frmExit, the leave confirmation: leave the table (pbCloseMe) or stay
// (pbCancel). Built once; loading prepares it anew, unloading hides it.
class ExitDialog : public QWidget {
public:
    // The design's pixels.
    static constexpr int DesignWidth = 280;
    static constexpr int DesignHeight = 150;
    static constexpr int ButtonWidth = 65;
    static constexpr int ButtonHeight = 30;

    explicit ExitDialog(LeaveDialogContext& context);

    PictureControl* Picture;  // the dialog's background
    QLabel* Label1;
    QLabel* Label2;           // the penalty warning
    PictureControl* pbCloseMe;
    PictureControl* pbCancel;

    // Loading runs Form_Load once until the next Unload.
    void Load();
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    void pbCancel_Click();
    void pbCloseMe_Click();

private:
    void Form_Load();

    LeaveDialogContext& m_context;
    bool m_loaded = false;
};
