#include "ui/main_form.h"

#include "anigif/uc_ani_gif.h"

#include <QCloseEvent>
#include <QEvent>
#include <QCursor>
#include <QFont>
#include <QPixmap>

namespace {

const char* const ApplicationTitle = "岚港麻将";

// Video buttons inside a name bar, left of each of the four.
constexpr std::array<int, 4> SeatVideoButtonLefts = {8, 40, 72, 104};
constexpr std::array<int, 4> OwnVideoButtonLefts = {3, 24, 45, 64};
constexpr int LocationDesignPointSize = 12;

template <typename Control, std::size_t N>
void CreateArray(std::array<Control*, N>& controls, QWidget* parent)
{
    for (Control*& control : controls) {
        control = new Control(parent);
        control->hide();
    }
}

// The song-style face of the design's labels; fonts-noto-cjk has no KaiTi,
// so the bold serif stands in for it too.
QFont DesignFont(double pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QListWidget* CreateMessageLine(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line of text in a 13-pixel high list.
    QFont font = list->font();
    font.setPixelSize(12);
    list->setFont(font);
    list->setStyleSheet(QStringLiteral("QListWidget { background: black; color: rgb(128, 255, 128); }"
                                       "QListWidget::item { padding: 0px; margin: 0px; }"));
    return list;
}

} // namespace

MainForm::MainForm(Clock& clock)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8(ApplicationTitle));

    // The two table pictures come with the form: the full-size table and the
    // small-screen one that replaces it on small screens.
    Pic1 = new PictureControl(this);
    Pic1->setStretch(false);
    Pic1->setPixmap(QPixmap(QStringLiteral(":/forms/table_large")));
    Pic2 = new PictureControl(this);
    Pic2->setPixmap(QPixmap(QStringLiteral(":/forms/table_small")));
    Pic2->hide();

    for (QListWidget*& line : Sysmsg)
        line = CreateMessageLine(Pic1);
    Location = new QLabel(Pic1);
    Host = new PictureControl(Pic1);
    Zhuang = new QLabel(Pic1);

    CreateArray(MJ_Image, Pic1);
    CreateArray(AnNiu, Pic1);
    CreateArray(Tou, Pic1);
    CreateArray(Speak, Pic1);
    Words = new PictureControl(Pic1);
    Words->hide();
    Img_bg = new PictureControl(Pic1);
    Img_bg->hide();
    bombPlayer = new ucAniGIF(clock, Pic1);
    bombPlayer->hide();
    Chat = new QLineEdit(Pic1);
    Chat->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: rgb(128, 255, 255); }"));
    Chat->hide();
    Lbchat = new QLabel(Pic1);
    Time_Img = new PictureControl(Pic1);
    Time_Img->hide();
    Number = new QLabel(Pic1);
    Number->hide();

    CreateArray(Operation, Pic1);
    CreateArray(img_pao, Pic1);
    CreateArray(Chi, Pic1);
    CreateArray(Gang, Pic1);
    CreateArray(imgPiZi, Pic1);
    CreateArray(imgsezi, Pic1);
    CreateArray(lbfont, Pic1);
    for (PictureControl** single : {&ZhiNan, &CB_Image, &Bank, &imgBeishu, &Imgwealth}) {
        *single = new PictureControl(Pic1);
        (*single)->hide();
    }
    lblDifen = new QLabel(QStringLiteral("1"), Pic1);
    lblDifen->hide();
    lbwealth = new QLabel(QStringLiteral("10"), Pic1);
    lbwealth->hide();

    CuiBo = new PictureControl(Pic1);
    SetFormPicture(*CuiBo, QStringLiteral("wild_panel"));
    CuiBo->resize(74, 130);
    for (int s = 1; s < 4; ++s) {
        ImgKuang[s] = new PictureControl(Pic1);
        SetFormPicture(*ImgKuang[s], QStringLiteral("video_frame"));
        ImgKuang[s]->setStretch(true);
        ImgKuang[s]->hide();
        vshow[s] = new QWidget(Pic1);
        vshow[s]->hide();
    }
    vshow[0] = nullptr;
    ImgKuang[0] = nullptr;
    CreateArray(ImgShow, Pic1);
    for (PictureControl* button : ImgShow)
        SetFormPicture(*button, QStringLiteral("video_show"));
    for (int s = 0; s < 4; ++s) {
        auto* bar = new PictureControl(Pic1);
        SetFormPicture(*bar, s == 0 ? QStringLiteral("name_bar_own") : QStringLiteral("name_bar_remote"));
        bar->setStretch(true);
        bar->hide();
        PicLocal[s] = bar;
        for (int k = 0; k < 4; ++k) {
            ImCmd[4 * s + k] = new PictureControl(bar);
            ImCmd[4 * s + k]->setGeometry(s == 0 ? OwnVideoButtonLefts[k] : SeatVideoButtonLefts[k], 0, 16, 14);
        }
    }
    for (auto* labels : {&Nid, &Cash, &Level}) {
        for (QLabel*& label : *labels) {
            label = new QLabel(Pic1);
            label->setStyleSheet(QStringLiteral("color: rgb(128, 255, 255); background: transparent;"));
            label->resize(161, labels == &Nid ? 25 : 17);
        }
    }
    Location->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); background: transparent;"));
    Location->resize(161, 25);
    Location->setFont(DesignFont(LocationDesignPointSize));
    imgLocation = new PictureControl(Pic1);
    SetFormPicture(*imgLocation, QStringLiteral("location_strip"));
    imgword1 = new PictureControl(Pic1);
    SetFormPicture(*imgword1, QStringLiteral("word_voice"));
    imgword2 = new PictureControl(Pic1);
    SetFormPicture(*imgword2, QStringLiteral("word_text"));
    for (PictureControl*& mark : OK) {
        mark = new PictureControl(Pic1);
        SetFormPicture(*mark, QStringLiteral("ready_mark"));
        mark->resize(50, 40);
        mark->hide();
    }
    Bank->resize(54, 31);
    // The dice pictures lie on the window itself, under the table, never seen.
    CreateArray(SZ_Image, this);
    Bird = new PictureControl(Pic1);
    SetFormPicture(*Bird, QStringLiteral("web_frame"));
    Bird->setStretch(true);
    WebBrowser1 = new QWidget(Pic1);
    WebBrowser1->hide();
    vcap1 = new QWidget(Pic1);
    vcap1->hide();
    Proponeself = new QLabel(Pic1);
    Time_Img->setStretch(true);
    SetFormPicture(*Time_Img, QStringLiteral("clock_plate"));
    Number->setText(QStringLiteral("9"));
    Number->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); background: transparent;"));
    Number->setFont(DesignFont(18));
    Number->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ZhiNan->setStretch(true);
    SetFormPicture(*ZhiNan, QStringLiteral("compass_plate"));
    SetFormPicture(*imgBeishu, QStringLiteral("dice_double"));
    SetFormPicture(*Imgwealth, QStringLiteral("wealth_double"));
    imgBeishu->resize(80, 29);
    Imgwealth->resize(80, 29);
    for (PictureControl* die : imgsezi)
        die->resize(24, 24);
    const char* const notices[] = {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
    for (int i = 0; i < 3; ++i) {
        lbfont[i]->setText(QString::fromUtf8(notices[i]));
        lbfont[i]->setToolTip(lbfont[i]->text());
        lbfont[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        lbfont[i]->setFont(DesignFont(14.25, true));
        lbfont[i]->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent; font-weight: bold;"));
        lbfont[i]->resize(179, 27);
    }
    for (QLabel* number : {lblDifen, lbwealth}) {
        number->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0); background: transparent;"));
        number->setFont(DesignFont(18));
        number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        number->resize(60, 28);
    }
    // The design keeps these in the window's default font; later changes of
    // the window's own font must not reach them.
    const QFont windowDefault = font();
    for (QLabel* label : Nid)
        label->setFont(windowDefault);
    for (QLabel* label : Cash)
        label->setFont(windowDefault);
    for (QLabel* label : Level)
        label->setFont(DesignFont(10.5));
    for (auto* labels : {&Nid, &Cash, &Level})
        for (QLabel* label : *labels)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Location->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QWidget* control : {static_cast<QWidget*>(Chat), static_cast<QWidget*>(Lbchat), static_cast<QWidget*>(Zhuang)})
        control->setFont(windowDefault);
    // The compass keeps its design place on the full-size table.
    ZhiNan->setGeometry(8, 104, 80, 79);
    AnNiu[0]->show();
    // The design's hand pointer over the video buttons, claim buttons and the
    // chat-history click area.
    const QCursor hand(QPixmap(QStringLiteral(":/forms/cursor_hand")), 9, 1);
    ImCmd[0]->setCursor(hand);
    for (PictureControl* button : Operation)
        button->setCursor(hand);
    Lbchat->setCursor(hand);
    // The location strip lies under its caption and word buttons.
    imgLocation->lower();
    // These controls are sized by the layout and show their picture at that size.
    auto stretch = [](auto& controls) {
        for (PictureControl* control : controls)
            control->setStretch(true);
    };
    stretch(Tou);
    stretch(AnNiu);
    stretch(OK);
    stretch(ImgShow);
    for (PictureControl* control : {imgword1, imgword2, Bank})
        control->setStretch(true);
}

void MainForm::SetFormPicture(PictureControl& control, const QString& name)
{
    control.setPixmap(QPixmap(QStringLiteral(":/forms/") + name));
}

void MainForm::MoveInTwips(int left, int top, int width, int height)
{
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void MainForm::AddSystemMessage(const QString& text)
{
    if (Sysmsg[1]->count() > 0) {
        const QString older = Sysmsg[1]->item(0)->text();
        Sysmsg[0]->clear();
        Sysmsg[0]->addItem(older);
        Sysmsg[1]->clear();
        Sysmsg[1]->addItem(text);
    } else if (Sysmsg[0]->count() > 0) {
        Sysmsg[1]->clear();
        Sysmsg[1]->addItem(text);
    } else {
        Sysmsg[0]->clear();
        Sysmsg[0]->addItem(text);
    }
}

void MainForm::SetStatusLine(const QString& text)
{
    Sysmsg[0]->clear();
    Sysmsg[0]->addItem(text);
}

QString MainForm::SystemLine(int index) const
{
    if (index < 0 || index >= static_cast<int>(Sysmsg.size()) || Sysmsg[index]->count() == 0)
        return {};
    return Sysmsg[index]->item(0)->text();
}

void MainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && onStateChange)
        onStateChange();
}

void MainForm::closeEvent(QCloseEvent* event)
{
    if (onClose) {
        // The unload handler ends the program itself.
        event->ignore();
        onClose();
        return;
    }
    QWidget::closeEvent(event);
}
