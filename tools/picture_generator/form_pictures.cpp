#include "picture_catalog.h"

#include "form_parts.h"
#include "form_table.h"

// Pictures that windows and controls carry themselves, written as
// resources/forms/<name>.png and loaded as ":/forms/<name>". The two table
// pictures are opaque and shown at start-up: they are written as <name>.jpg,
// which loads several times faster than a PNG.
//
// name                  control                                      size
// --------------------  -------------------------------------------  -------
// table_large           MainForm.Pic1, table on screens >= 1024x768  1024x768
// table_small           MainForm.Pic2, table on smaller screens      800x600
// skin                  MainForm skin (title band y 0..19, side       46x220
//                       strips y 20..211, bottom band y 212..219,
//                       edges x 0..7 / 38..45)
// icon                  ImgIcon, window icon                         16x16
// icon_large            window icon for the task bar                 32x32
// title_close_normal    ImgClose(1)                                  16x16
// title_close_hover     ImgClose(2)                                  16x16
// title_close_pressed   ImgClose(3)                                  16x16
// title_min_normal      ImgMin(1)                                    16x16
// title_min_hover       ImgMin(2)                                    16x16
// title_min_pressed     ImgMin(3)                                    16x16
// wild_panel            CuiBo, wild-tile panel (tile socket at       74x130
//                       20,59 36x56)
// pizi_tile             imgPiZi(0..1)                                33x49
// compass_plate         ZhiNan design picture                        80x79
// clock_plate           Time_Img (seconds window at 48,5 24x24)      81x38
// dice_double           imgBeishu (number from x 56)                 80x29
// wealth_double         Imgwealth (number from x 56)                 80x29
// dealer_plate          Host (wind letter from x 39)                 70x30
// ready_mark            OK(0..3)                                     50x40
// web_frame             Bird, frame of web panel 1                   82x80
// location_strip        imgLocation                                  394x39
// word_voice            imgword1, opens the voice phrases            57x13
// word_text             imgword2, opens the text phrases             57x13
// shuffle_banner        ImgShuffle                                   752x60
// avatar_empty          Tou(0) before a portrait loads               85x90
// word_bubble_left      Speak(0), behind the left seat's word        80x64
// word_bubble_top       Speak(1)                                     80x64
// word_bubble_right     Speak(2)                                     80x64
// win_backdrop          Img_bg, behind the win animations            225x225
// video_frame           ImgKuang(1..3)                               126x105
// name_bar_own          PicLocal(0)                                  87x17
// name_bar_remote       PicLocal(1..3)                               145x17
// video_show            ImgShow(0..3)                                16x14
// zoom_close            zoom window ImgCmd(0)                        17x16
// zoom_enlarge          zoom window ImgCmd(1)                        17x16
// zoom_shrink           zoom window ImgCmd(2)                        17x16
// score_board           Score background (close mark x 598..640,     640x480
//                       y 8..31)
// history_board         Hero background (close mark x 608..649,      655x454
//                       y 8..25)
// chat_window           Talk background (close mark 296..314, 3..21) 320x180
// phrase_window         huifu background (close mark as Talk)        320x180
// phrase_bubble_own     imgSpeakBox(0), key colour = top-left pixel  174x92
// phrase_bubble_left    imgSpeakBox(1)                               198x92
// phrase_bubble_top     imgSpeakBox(2)                               208x104
// phrase_bubble_right   imgSpeakBox(3)                               208x104
// exit_dialog           frmExit background                           280x150
// notice_dialog         frmOtherExit background                      320x160
// notice_ok             frmOtherExit.imgOK                           70x30
// notice_cancel         frmOtherExit.imgCancel                       70x30
// sound_dialog          VosSet background                            212x370
// sound_label_music     VosSet.Image1(0)                             100x24
// sound_label_effects   VosSet.Image1(1)                             100x24
// sound_label_voice     VosSet.Image1(2)                             100x24
// sound_label_language  VosSet.Image1(3)                             100x24
// sound_label_video     VosSet.Image1(4)                             100x24
// fan_notice            frmZhahu.Image1                              300x60
// cursor_tile           MJ_Image pointer, hot spot (9, 1)            32x32
// cursor_hand           Operation, Lbchat, ImCmd and Score.Image1    32x32
//                       pointer, hot spot (9, 1)

void AddFormPictures(PictureCatalog& catalog)
{
    using namespace forms;

    auto add = [&catalog](const char* name, std::function<QImage()> draw) {
        const QString text = QString::fromLatin1(name);
        catalog.addForm(text, text, std::move(draw));
    };

    catalog.addOpaqueForm(QStringLiteral("table_large"), QStringLiteral("table_large"),
                          [] { return DrawTablePicture(QSize(1024, 768)); });
    catalog.addOpaqueForm(QStringLiteral("table_small"), QStringLiteral("table_small"),
                          [] { return DrawTablePicture(QSize(800, 600)); });

    add("skin", [] { return DrawSkin(); });
    add("icon", [] { return DrawIcon(16); });
    add("icon_large", [] { return DrawIcon(32); });
    add("title_close_normal", [] { return DrawTitleClose(ButtonState::Normal); });
    add("title_close_hover", [] { return DrawTitleClose(ButtonState::Hover); });
    add("title_close_pressed", [] { return DrawTitleClose(ButtonState::Pressed); });
    add("title_min_normal", [] { return DrawTitleMinimise(ButtonState::Normal); });
    add("title_min_hover", [] { return DrawTitleMinimise(ButtonState::Hover); });
    add("title_min_pressed", [] { return DrawTitleMinimise(ButtonState::Pressed); });

    add("wild_panel", [] { return DrawWildPanel(); });
    add("pizi_tile", [] { return DrawPiziTile(); });
    add("compass_plate", [] { return DrawCompassPlate(); });
    add("clock_plate", [] { return DrawClockPlate(); });
    add("dice_double", [] { return DrawMultiplierPlate(QStringLiteral("骰子×")); });
    add("wealth_double", [] { return DrawMultiplierPlate(QStringLiteral("财富×")); });
    add("dealer_plate", [] { return DrawDealerPlate(); });
    add("ready_mark", [] { return DrawReadyMark(); });
    add("web_frame", [] { return DrawWebFrame(); });
    add("location_strip", [] { return DrawLocationStrip(); });
    add("word_voice", [] { return DrawWordButton(QStringLiteral("语音短语")); });
    add("word_text", [] { return DrawWordButton(QStringLiteral("文字短语")); });
    add("shuffle_banner", [] { return DrawShuffleBanner(); });
    add("avatar_empty", [] { return DrawEmptyAvatar(); });
    add("word_bubble_left", [] { return DrawWordBubble(BubbleSeat::Left); });
    add("word_bubble_top", [] { return DrawWordBubble(BubbleSeat::Top); });
    add("word_bubble_right", [] { return DrawWordBubble(BubbleSeat::Right); });
    add("win_backdrop", [] { return DrawWinBackdrop(); });

    add("video_frame", [] { return DrawVideoFrame(); });
    add("name_bar_own", [] { return DrawNameBar(87); });
    add("name_bar_remote", [] { return DrawNameBar(145); });
    add("video_show", [] { return DrawVideoShowButton(); });
    add("zoom_close", [] { return DrawZoomButton(ZoomButton::Close); });
    add("zoom_enlarge", [] { return DrawZoomButton(ZoomButton::Enlarge); });
    add("zoom_shrink", [] { return DrawZoomButton(ZoomButton::Shrink); });

    add("score_board", [] { return DrawScoreBoard(); });
    add("history_board", [] { return DrawHistoryBoard(); });
    add("chat_window", [] { return DrawSmallWindow(QStringLiteral("聊天记录")); });
    add("phrase_window", [] { return DrawSmallWindow(QStringLiteral("快捷短语")); });
    add("phrase_bubble_own", [] { return DrawPhraseBubble(BubbleSeat::Own); });
    add("phrase_bubble_left", [] { return DrawPhraseBubble(BubbleSeat::Left); });
    add("phrase_bubble_top", [] { return DrawPhraseBubble(BubbleSeat::Top); });
    add("phrase_bubble_right", [] { return DrawPhraseBubble(BubbleSeat::Right); });
    add("exit_dialog", [] { return DrawDialog(280, 150, QStringLiteral("退出")); });
    add("notice_dialog", [] { return DrawDialog(320, 160, QStringLiteral("退出")); });
    add("notice_ok", [] { return DrawDialogButton(QStringLiteral("确定")); });
    add("notice_cancel", [] { return DrawDialogButton(QStringLiteral("取消")); });
    add("sound_dialog", [] { return DrawSoundDialog(); });
    add("sound_label_music", [] { return DrawSoundLabel(0); });
    add("sound_label_effects", [] { return DrawSoundLabel(1); });
    add("sound_label_voice", [] { return DrawSoundLabel(2); });
    add("sound_label_language", [] { return DrawSoundLabel(3); });
    add("sound_label_video", [] { return DrawSoundLabel(4); });
    add("fan_notice", [] { return DrawFanNotice(); });

    add("cursor_tile", [] { return DrawHandCursor(true); });
    add("cursor_hand", [] { return DrawHandCursor(false); });
}
