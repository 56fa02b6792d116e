#include "ui/main_form.h"

#include "anigif/uc_ani_gif.h"
#include "ui/application_title.h"
#include "ui/control_colours.h"
#include "ui/controls_on_top.h"
#include "ui/fonts.h"
#include "ui/glyph_item_delegate.h"
#include "ui/glyph_label.h"
#include "ui/picture_control.h"
#include "ui/picture_decoding.h"

#include <QCloseEvent>
#include <QColor>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <type_traits>

namespace {


// Video buttons inside a name bar, left of each of the four.
constexpr std::array<int, 4> SeatVideoButtonLefts = {8, 40, 72, 104};
constexpr std::array<int, 4> OwnVideoButtonLefts = {3, 24, 45, 64};
constexpr int LocationDesignPointSize = 12;

// Labels show names, coins and captions from the launch line and the server:
// never as rich text.
QLabel* NewLabel(QWidget* parent, const QString& text = QString())
{
    auto* label = new GlyphLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

template <typename Control, std::size_t N>
void CreateArray(std::array<Control*, N>& controls, QWidget* parent)
{
    for (Control*& control : controls) {
        if constexpr (std::is_same_v<Control, QLabel>)
            control = NewLabel(parent);
        else
            control = new Control(parent);
        control->hide();
    }
}

QListWidget* CreateMessageLine(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One line of text in a 13-pixel high list: the item is the list's
    // height, whatever the face's line, and relaid when the list is.
    list->setItemDelegate(new GlyphItemDelegate(*list));
    list->setUniformItemSizes(true);
    list->setResizeMode(QListView::Adjust);
    QFont font = list->font();
    font.setPixelSize(12);
    list->setFont(font);
    // Kept as a style sheet: with a palette instead, a line written during
    // the start-up's layout is laid out only after the first frame.
    list->setStyleSheet(QStringLiteral("QListWidget { background: black; color: rgb(128, 255, 128); }"
                                       "QListWidget::item { padding: 0px; margin: 0px; }"));
    return list;
}

} // namespace

MainForm::MainForm(Clock& clock)
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setFont(WindowFont());

    // The order of creation is the stacking order of controls that overlap.
    // The title bar lies on the window itself, under the table picture: on a
    // screen without the skin the table covers it.
    CreateTitleBar();
    table.Pic1 = new PictureControl(this);
    table.Pic1->setStretch(false);
    table.Pic2 = new PictureControl(this);
    table.Pic2->hide();
    QWidget* const pic1 = table.Pic1;

    for (QListWidget*& line : toolbar.Sysmsg)
        line = CreateMessageLine(pic1);
    seats.Location = NewLabel(pic1);
    table.Host = new PictureControl(pic1);
    table.Zhuang = NewLabel(pic1);

    CreateArray(table.MJ_Image, pic1);
    CreateArray(toolbar.AnNiu, pic1);
    CreateArray(seats.Tou, pic1);
    CreateArray(seats.Speak, pic1);
    // The word bubbles of the left, top and right seats.
    const char* const bubbles[] = {"word_bubble_left", "word_bubble_top", "word_bubble_right"};
    for (std::size_t i = 0; i < seats.Speak.size(); ++i) {
        SetFormPicture(*seats.Speak[i], QString::fromLatin1(bubbles[i]));
        seats.Speak[i]->setStretch(true);
        seats.Speak[i]->hide();
    }
    seats.Words = new PictureControl(pic1);
    seats.Words->hide();
    table.Img_bg = new PictureControl(pic1);
    SetFormPicture(*table.Img_bg, QStringLiteral("win_backdrop"));
    table.Img_bg->setStretch(true);
    table.Img_bg->hide();
    table.bombPlayer = new ucAniGIF(clock, pic1);
    table.bombPlayer->hide();
    chat.Chat = new QLineEdit(pic1);
    // A field's frame is drawn otherwise under a style sheet: this one keeps
    // the look it was designed with.
    chat.Chat->setStyleSheet(QStringLiteral("QLineEdit { background: black; color: rgb(128, 255, 255); }"));
    chat.Chat->hide();
    chat.Lbchat = NewLabel(pic1);
    claims.Time_Img = new PictureControl(pic1);
    claims.Time_Img->hide();
    claims.Number = NewLabel(pic1);
    claims.Number->hide();

    CreateArray(claims.Operation, pic1);
    CreateArray(claims.img_pao, pic1);
    CreateArray(claims.Chi, pic1);
    CreateArray(claims.Gang, pic1);
    CreateArray(table.imgPiZi, pic1);
    CreateArray(table.imgsezi, pic1);
    CreateArray(table.Sai_Image, pic1);
    CreateArray(table.lbfont, pic1);
    for (PictureControl** single :
         {&table.ZhiNan, &table.CB_Image, &toolbar.Bank, &table.imgBeishu, &table.Imgwealth}) {
        *single = new PictureControl(pic1);
        (*single)->hide();
    }
    // The wild tile shows the own hand's large face in its smaller box.
    table.CB_Image->setStretch(true);
    table.lblDifen = NewLabel(pic1, QStringLiteral("1"));
    table.lblDifen->hide();
    table.lbwealth = NewLabel(pic1, QStringLiteral("10"));
    table.lbwealth->hide();

    table.CuiBo = new PictureControl(pic1);
    SetFormPicture(*table.CuiBo, QStringLiteral("wild_panel"));
    table.CuiBo->resize(74, 130);
    for (int s = 1; s < 4; ++s) {
        video.ImgKuang[s] = new PictureControl(pic1);
        SetFormPicture(*video.ImgKuang[s], QStringLiteral("video_frame"));
        video.ImgKuang[s]->setStretch(true);
        video.ImgKuang[s]->hide();
        video.vshow[s] = new VideoFrameView(pic1);
        video.vshow[s]->SetShowFlag1(true);
        video.vshow[s]->hide();
    }
    CreateArray(video.ImgShow, pic1);
    for (PictureControl* button : video.ImgShow)
        SetFormPicture(*button, QStringLiteral("video_show"));
    for (int s = 0; s < 4; ++s) {
        auto* bar = new PictureControl(pic1);
        SetFormPicture(*bar, s == 0 ? QStringLiteral("name_bar_own") : QStringLiteral("name_bar_remote"));
        bar->setStretch(true);
        bar->hide();
        video.PicLocal[s] = bar;
        for (int k = 0; k < 4; ++k) {
            video.ImCmd[4 * s + k] = new PictureControl(bar);
            video.ImCmd[4 * s + k]->setGeometry(s == 0 ? OwnVideoButtonLefts[k] : SeatVideoButtonLefts[k], 0, 16, 14);
        }
    }
    for (auto* labels : {&seats.Nid, &seats.Cash, &seats.Level}) {
        for (QLabel*& label : *labels) {
            label = NewLabel(pic1);
            SetTextColour(*label, QColor(128, 255, 255));
            label->resize(161, labels == &seats.Nid ? 25 : 17);
        }
    }
    SetTextColour(*seats.Location, QColor(0, 255, 0));
    seats.Location->resize(161, 25);
    seats.Location->setFont(DesignFont(LocationDesignPointSize));
    seats.imgLocation = new PictureControl(pic1);
    SetFormPicture(*seats.imgLocation, QStringLiteral("location_strip"));
    toolbar.imgword1 = new PictureControl(pic1);
    SetFormPicture(*toolbar.imgword1, QStringLiteral("word_voice"));
    toolbar.imgword2 = new PictureControl(pic1);
    SetFormPicture(*toolbar.imgword2, QStringLiteral("word_text"));
    for (PictureControl*& mark : seats.OK) {
        mark = new PictureControl(pic1);
        SetFormPicture(*mark, QStringLiteral("ready_mark"));
        mark->resize(50, 40);
        mark->hide();
    }
    toolbar.Bank->resize(54, 31);
    // The dice pictures lie on the window itself, under the table, never seen.
    CreateArray(table.SZ_Image, this);
    chat.Bird = new PictureControl(pic1);
    SetFormPicture(*chat.Bird, QStringLiteral("web_frame"));
    chat.Bird->setStretch(true);
    chat.WebBrowser1 = new QWidget(pic1);
    chat.WebBrowser1->hide();
    chat.WebBrowser2 = new QWidget(pic1);
    chat.WebBrowser2->hide();
    table.ImgShuffle = new PictureControl(pic1);
    SetFormPicture(*table.ImgShuffle, QStringLiteral("shuffle_banner"));
    table.ImgShuffle->setStretch(true);
    table.ImgShuffle->resize(752, 60);
    table.ImgShuffle->hide();
    table.LblShuffle = NewLabel(pic1);
    table.LblShuffle->setFont(DesignFont(14, true));
    SetTextColour(*table.LblShuffle, QColor(0xFF, 0xE0, 0x80));
    table.LblShuffle->setAlignment(Qt::AlignCenter);
    table.LblShuffle->resize(752, 48);
    table.LblShuffle->hide();
    video.vcap1 = new VideoFrameView(pic1);
    video.vcap1->SetShowFlag1(true);
    video.vcap1->hide();
    video.Proponeself = NewLabel(pic1);
    video.Tiplbl = NewLabel(pic1);
    SetTextColour(*video.Tiplbl, Qt::black);
    SetFilledBackground(*video.Tiplbl, QColor(255, 255, 225));
    video.Tiplbl->hide();

    claims.Time_Img->setStretch(true);
    SetFormPicture(*claims.Time_Img, QStringLiteral("clock_plate"));
    claims.Number->setText(QStringLiteral("9"));
    SetTextColour(*claims.Number, QColor(0, 255, 0));
    claims.Number->setFont(DesignFont(18));
    claims.Number->setAlignment(Qt::AlignCenter);
    // The dealer plate: the wind letter stands in the plate's dark well.
    SetFormPicture(*table.Host, QStringLiteral("dealer_plate"));
    table.Host->resize(70, 30);
    table.Host->hide();
    table.Zhuang->resize(27, 30);
    table.Zhuang->setAlignment(Qt::AlignCenter);
    SetTextColour(*table.Zhuang, QColor(255, 220, 110));
    table.Zhuang->hide();
    table.ZhiNan->setStretch(true);
    SetFormPicture(*table.ZhiNan, QStringLiteral("compass_plate"));
    SetFormPicture(*table.imgBeishu, QStringLiteral("dice_double"));
    SetFormPicture(*table.Imgwealth, QStringLiteral("wealth_double"));
    table.imgBeishu->resize(80, 29);
    table.Imgwealth->resize(80, 29);
    for (PictureControl* die : table.imgsezi)
        die->resize(24, 24);
    // The rolling dice take the size of the picture they show.
    for (PictureControl* die : table.Sai_Image)
        die->resize(64, 64);
    const char* const notices[] = {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
    for (int i = 0; i < 3; ++i) {
        QLabel* notice = table.lbfont[i];
        notice->setText(QString::fromUtf8(notices[i]));
        notice->setToolTip(notice->text());
        notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        notice->setFont(KaiTiFont(14.25, true));
        SetTextColour(*notice, QColor(255, 255, 0));
        notice->resize(179, 27);
    }
    for (QLabel* number : {table.lblDifen, table.lbwealth}) {
        SetTextColour(*number, QColor(0, 255, 0));
        number->setFont(DesignFont(18));
        number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        number->resize(60, 28);
    }
    // The design keeps these in the window's default font; later changes of
    // the window's own font must not reach them.
    const QFont windowDefault = font();
    for (QLabel* label : seats.Nid)
        label->setFont(windowDefault);
    for (QLabel* label : seats.Cash)
        label->setFont(windowDefault);
    for (QLabel* label : seats.Level)
        label->setFont(DesignFont(10.5));
    for (auto* labels : {&seats.Nid, &seats.Cash, &seats.Level})
        for (QLabel* label : *labels)
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    seats.Location->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QWidget* control : {static_cast<QWidget*>(chat.Chat), static_cast<QWidget*>(chat.Lbchat),
                             static_cast<QWidget*>(table.Zhuang), static_cast<QWidget*>(video.Tiplbl)})
        control->setFont(windowDefault);
    // The compass keeps its design place on the full-size table.
    table.ZhiNan->setGeometry(8, 104, 80, 79);
    toolbar.AnNiu[0]->show();
    // The location strip lies under its caption and word buttons.
    seats.imgLocation->lower();
    // These controls are sized by the layout and show their picture at that size.
    auto stretch = [](auto& controls) {
        for (PictureControl* control : controls)
            control->setStretch(true);
    };
    stretch(seats.Tou);
    stretch(toolbar.AnNiu);
    stretch(seats.OK);
    stretch(video.ImgShow);
    for (PictureControl* control : {toolbar.imgword1, toolbar.imgword2, toolbar.Bank})
        control->setStretch(true);
    // The fields lie above the pictures and labels of the table: the own
    // seat's labels reach over their left edges. A web panel shown over
    // them is a page of its own: web panel 2 reaches over the message lines.
    new ControlsOnTop(*table.Pic1, {chat.Chat, toolbar.Sysmsg[0], toolbar.Sysmsg[1]},
                      {chat.WebBrowser1, chat.WebBrowser2});
}

void MainForm::CreateTitleBar()
{
    titleBar.Skin = new PictureControl(this);
    SetFormPicture(*titleBar.Skin, QStringLiteral("skin"));
    titleBar.Skin->hide();
    titleBar.ImgIcon = new PictureControl(this);
    titleBar.ImgIcon->setStretch(true);
    titleBar.ImgIcon->resize(16, 16);
    titleBar.lcaption = NewLabel(this, windowTitle());
    // In the window's default font, whatever the window's own font becomes.
    titleBar.lcaption->setFont(font());
    titleBar.lcaption->adjustSize();
    titleBar.LbMove = NewLabel(this);
    auto createButton = [this](std::array<PictureControl*, 4>& button, const QString& picture) {
        const char* const pictures[] = {"_normal", "_normal", "_hover", "_pressed"};
        for (std::size_t i = 0; i < button.size(); ++i) {
            button[i] = new PictureControl(this);
            SetFormPicture(*button[i], picture + QLatin1String(pictures[i]));
            button[i]->resize(16, 16);
            if (i > 0)
                button[i]->hide();
        }
    };
    createButton(titleBar.ImgMin, QStringLiteral("title_min"));
    createButton(titleBar.ImgClose, QStringLiteral("title_close"));
}

void MainForm::SetHandCursors()
{
    const QCursor hand(DecodePicture(QStringLiteral(":/forms/cursor_hand")), 9, 1);
    for (PictureControl* button : video.ImCmd)
        button->setCursor(hand);
    for (PictureControl* button : claims.Operation)
        button->setCursor(hand);
    chat.Lbchat->setCursor(hand);
}

void MainForm::SetFormIcon()
{
    QIcon icon;
    for (const char* name : {"icon", "icon_large"})
        icon.addPixmap(DecodePicture(QStringLiteral(":/forms/") + QLatin1String(name)));
    setWindowIcon(icon);
}

void MainForm::SetFormPicture(PictureControl& control, const QString& name)
{
    control.setPictureSource(QStringLiteral(":/forms/") + name, control.resourceId());
}

QString MainForm::TablePictureSource(bool smallScreen)
{
    return smallScreen ? QStringLiteral(":/forms/table_small") : QStringLiteral(":/forms/table_large");
}

QStringList MainForm::FirstFramePictures(bool smallScreen)
{
    // The table first: it is by far the largest.
    return {TablePictureSource(smallScreen),       QStringLiteral(":/forms/title_min_normal"),
            QStringLiteral(":/forms/title_close_normal"), QStringLiteral(":/forms/location_strip"),
            QStringLiteral(":/forms/wild_panel"),         QStringLiteral(":/forms/word_voice"),
            QStringLiteral(":/forms/word_text"),          QStringLiteral(":/forms/web_frame")};
}

void MainForm::ShowTablePicture(bool smallScreen)
{
    table.Pic1->setPictureSource(TablePictureSource(smallScreen), table.Pic1->resourceId());
}

void MainForm::TakeKeyboard()
{
    activateWindow();
    QWidget* control = focusWidget();
    if (!control || control == this)
        control = table.Pic1;
    control->setFocus(Qt::ActiveWindowFocusReason);
}

void MainForm::SendTableToBack()
{
    table.Pic1->lower();
    const TitleBarControls& bar = titleBar;
    for (QWidget* control : {static_cast<QWidget*>(bar.Skin), static_cast<QWidget*>(bar.ImgIcon),
                             static_cast<QWidget*>(bar.lcaption), static_cast<QWidget*>(bar.LbMove)})
        control->stackUnder(table.Pic1);
    for (const auto* button : {&bar.ImgMin, &bar.ImgClose})
        for (PictureControl* element : *button)
            element->stackUnder(table.Pic1);
}

void MainForm::MoveInTwips(int left, int top, int width, int height)
{
    setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void MainForm::PaintPicture(const QPixmap& picture, const QRect& target, const QRect& source)
{
    // Drawn again from its pieces at every paint, as a window-sized picture
    // of the frame would cost its memory for as long as the window lives.
    // An opaque piece hides what lay wholly under it, so that is let go.
    if (!picture.hasAlphaChannel()) {
        std::erase_if(m_painted, [&](const PaintedPiece& piece) { return target.contains(piece.target); });
    }
    m_painted.push_back({picture, target, source});
    update(target);
}

void MainForm::DrawPaintedPieces(QPainter& painter, const QRect& area) const
{
    for (const PaintedPiece& piece : m_painted) {
        if (piece.target.intersects(area))
            painter.drawPixmap(piece.target, piece.picture, piece.source);
    }
}

QImage MainForm::drawnPicture() const
{
    QImage drawn(size(), QImage::Format_RGB32);
    drawn.fill(palette().color(backgroundRole()));
    QPainter painter(&drawn);
    DrawPaintedPieces(painter, drawn.rect());
    return drawn;
}

void MainForm::paintEvent(QPaintEvent* event)
{
    if (m_painted.empty())
        return;
    QPainter painter(this);
    DrawPaintedPieces(painter, event->rect());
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
