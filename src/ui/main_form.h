#pragma once

#include "ui/picture_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <array>
#include <functional>

class Clock;
class ucAniGIF;

// The table window. Its controls keep the names the rest of the client knows
// them by; control arrays are fixed-size arrays of widgets owned by the form.
// Positions of the window are kept in twips (15 to a pixel) where the layout
// works in them; the table picture Pic1 and everything on it work in pixels.
class MainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;
    static constexpr int TileCount = 136;

    // The clock drives the win animation's playback.
    explicit MainForm(Clock& clock);

    PictureControl* Pic1;  // the table picture; every table control lies on it
    PictureControl* Pic2;  // holds the small-screen background
    std::array<QListWidget*, 2> Sysmsg{};
    QLabel* Location;      // the table caption
    PictureControl* Host;
    QLabel* Zhuang;
    std::array<PictureControl*, TileCount> MJ_Image{};
    std::array<PictureControl*, 9> AnNiu{};
    std::array<PictureControl*, 4> Tou{};
    std::array<PictureControl*, 4> PicLocal{};   // name bars under the video, holding the video buttons
    std::array<PictureControl*, 3> Speak{};
    PictureControl* Words;
    PictureControl* Img_bg;
    ucAniGIF* bombPlayer;  // the win animation
    QLineEdit* Chat;
    QLabel* Lbchat;
    PictureControl* Time_Img;  // countdown clock
    QLabel* Number;            // seconds left, drawn on Time_Img

    std::array<PictureControl*, 5> Operation{};  // claim buttons: chow, pung, kong, win, pass
    std::array<PictureControl*, 2> img_pao{};    // "跑" accept, decline
    std::array<PictureControl*, 6> Chi{};        // chow choices
    std::array<PictureControl*, 5> Gang{};       // kong choices
    PictureControl* ZhiNan;                      // compass of the seat winds
    PictureControl* CB_Image;                    // the wild tile
    std::array<PictureControl*, 2> imgPiZi{};    // the two 皮子 tiles
    PictureControl* Bank;                        // props bank button
    PictureControl* imgBeishu;                   // dice multiplier
    QLabel* lblDifen;
    std::array<PictureControl*, 2> imgsezi{};
    PictureControl* Imgwealth;                   // wealth multiplier
    QLabel* lbwealth;
    std::array<QLabel*, 3> lbfont{};             // rule notices

    PictureControl* CuiBo;                       // wild-tile panel
    std::array<PictureControl*, 4> ImgKuang{};   // video frames of seats 1..3 (0 unused)
    std::array<QWidget*, 4> vshow{};             // seat video panels of seats 1..3 (0 unused)
    std::array<PictureControl*, 4> ImgShow{};    // open a seat's video panel
    std::array<PictureControl*, 16> ImCmd{};     // video buttons, four per name bar
    std::array<QLabel*, 4> Nid{};
    std::array<QLabel*, 4> Cash{};
    std::array<QLabel*, 4> Level{};
    PictureControl* imgLocation;
    PictureControl* imgword1;
    PictureControl* imgword2;
    std::array<PictureControl*, 4> OK{};         // ready markers

    std::array<PictureControl*, 16> SZ_Image{};  // picture holders of the dice animation
    PictureControl* Bird;                        // frame of web panel 1
    QWidget* WebBrowser1;                        // web panel 1
    QWidget* vcap1;                              // the own camera picture
    QLabel* Proponeself;                         // hover area over the own camera

    // A picture that comes with the form's design, by name.
    static void SetFormPicture(PictureControl& control, const QString& name);

    // The window in twips, as the start-up sizes it.
    void MoveInTwips(int left, int top, int width, int height);
    static int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }

    // Puts text as the newest of the two system message lines: the older line
    // moves up when both are taken.
    void AddSystemMessage(const QString& text);
    // Clears the older line and puts text there.
    void SetStatusLine(const QString& text);
    QString SystemLine(int index) const;

    std::function<void()> onStateChange;
    std::function<void()> onClose;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
