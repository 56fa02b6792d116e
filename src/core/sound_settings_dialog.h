#pragma once

#include <QWidget>

#include <array>

class HandlerGuard;
class PictureControl;
class PictureLoader;
class PropPluginSeam;
class SeatVideoSeam;
class SoundService;
class TableSeam;
struct PictureIdTables;
struct SoundState;

// What the sound settings use.
struct SoundSettingsParts {
    SoundState& sound;
    SoundService& player;
    TableSeam& table;
    SeatVideoSeam& video;
    PropPluginSeam& props;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    HandlerGuard& guard;
};

// VosSet, "音效设置": switches for music, effects, prompt sounds and voices,
// the voice language and (shown only) seat video. Each click applies at
// once; Cancel clicks the toggles clicked an odd number of times once more.
class VosSet : public QWidget {
public:
    static constexpr int ToggleCount = 5;
    static constexpr int DesignWidth = 212;
    static constexpr int DesignHeight = 370;
    static constexpr int ButtonWidth = 65;
    static constexpr int ButtonHeight = 30;

    explicit VosSet(const SoundSettingsParts& parts);

    // The toolbar's settings button: shows the dialog in the table picture's
    // lower right corner, placed before it shows, or hides it when it is up.
    // The first showing loads it.
    void Toggle(const QWidget& mainWindow, const QWidget& Pic1);
    // Where it opens, in screen pixels: 1.35 of its height above the table
    // picture's bottom and 1.1 of its width left of the picture's right
    // edge, measured in the window's twips.
    static QPoint PlaceOver(const QWidget& mainWindow, const QWidget& Pic1, QSize dialog);

    void Command1_Click(int index);  // 0 OK, 1 Cancel
    void Command2_Click(int index);  // the toggles

    std::array<PictureControl*, 2> Command1{};
    std::array<PictureControl*, ToggleCount> Command2{};
    std::array<PictureControl*, ToggleCount> Image1{};
    // True for a toggle clicked an odd number of times since the dialog closed.
    std::array<bool, ToggleCount> PendingToggle{};

private:
    void Form_Load();
    void ApplyToggle(int index);
    void ShowSwitch(int toggle, bool on);
    void ShowDialogPicture(PictureControl& control, int entry);

    SoundSettingsParts m_parts;
    bool m_loaded = false;
};
