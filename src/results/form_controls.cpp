/*
 * Creates, styles and places the controls of the score board and history forms, and converts
 * Windows 0x00BBGGRR colour values to QColor for them. Each New function makes its control a child
 * of parent, so parent's lifetime governs it, and returns it already positioned. SetUpFormList
 * stands apart so that a list of another class, made by the caller, gets the same look.
 */
#include "results/form_controls.h"

#include "results/compact_row_delegate.h"
#include "ui/fonts.h"
#include "ui/glyph_label.h"
#include "ui/picture_control.h"

#include <QListWidget>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace {

// The lists' background &H0080C0FF.
constexpr int32_t ListBackground = 0x0080C0FF;

} // namespace

QColor WindowsColour(int32_t bgr)
{
    // Byte 0 is red, byte 1 green and byte 2 blue; the top byte is dropped. For 0x0080C0FF that
    // gives red 0xFF, green 0xC0 and blue 0x80.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void MakePopupForm(QWidget& form, const QString& caption, int width, int height)
{
    // A tool window stays over the table's window without being its child.
    form.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    form.setWindowTitle(caption);
    form.setFixedSize(width, height);
}

void CentreOnPicture(QWidget& form, const QWidget& picture)
{
    const QPoint topLeft = picture.mapToGlobal(QPoint(0, 0));
    // Each offset is half the size difference, by integer division: a 655-wide form over an
    // 800-wide picture starts 72 pixels right of the picture's left edge. A form larger than the
    // picture gets a negative offset.
    form.move(topLeft.x() + (picture.width() - form.width()) / 2,
              topLeft.y() + (picture.height() - form.height()) / 2);
}

void StartFormDrag(QWidget& form)
{
    // Before the form has a native window there is no handle, and the call does nothing.
    if (QWindow* window = form.windowHandle())
        window->startSystemMove();
}

QLabel* NewFormLabel(QWidget& parent, const QRect& geometry, double points, int32_t bgr, const QString& text)
{
    auto* label = new GlyphLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(DesignFont(points, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, WindowsColour(bgr));
    label->setPalette(palette);
    label->setGeometry(geometry);
    label->setText(text);
    return label;
}

QListWidget* NewFormList(QWidget& parent, const QRect& geometry, double points, int32_t bgr)
{
    auto* list = new QListWidget(&parent);
    SetUpFormList(*list, geometry, points, bgr);
    return list;
}

void SetUpFormList(QListWidget& list, const QRect& geometry, double points, int32_t bgr)
{
    list.setFont(DesignFont(points, true));
    list.setFrameShape(QFrame::NoFrame);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setUniformItemSizes(true);
    list.setItemDelegate(new CompactRowDelegate(&list));
    QPalette palette = list.palette();
    palette.setColor(QPalette::Base, WindowsColour(ListBackground));
    list.setPalette(palette);
    SetListTextColour(list, bgr);
    list.setGeometry(geometry);
}

void SetListTextColour(QListWidget& list, int32_t bgr)
{
    QPalette palette = list.palette();
    palette.setColor(QPalette::Text, WindowsColour(bgr));
    list.setPalette(palette);
}

PictureControl* NewPortrait(QWidget& parent, const QRect& geometry)
{
    auto* portrait = new PictureControl(&parent);
    portrait->setStretch(true);
    portrait->setGeometry(geometry);
    return portrait;
}

PictureControl* NewCloseMark(QWidget& parent, const QRect& geometry)
{
    auto* mark = new PictureControl(&parent);
    mark->setGeometry(geometry);
    mark->setCursor(Qt::PointingHandCursor);
    // Keeps the press from reaching the form, whose own press handler would start a drag.
    mark->setAttribute(Qt::WA_NoMousePropagation);
    return mark;
}
