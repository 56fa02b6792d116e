/*
 * Draws the remaining clickable buttons and registers them through AddButtonPictures, together
 * with the compass, dice, video and wind pictures from the buttons namespace. Each renderer takes
 * a size, caption and state flags, builds a plate with the shared Plate, Halo and Caption helpers
 * and returns the finished image. Most buttons come as a normal and a hover picture; the claim
 * buttons come as idle, offered and pressed. Ids are computed from table and enum positions, so
 * reordering a table or enum changes which id holds which picture.
 */
#include "picture_catalog.h"

#include "button_style.h"
#include "drawing.h"

#include <QPainterPath>
#include <QRadialGradient>

#include <array>

using namespace buttons;

namespace {

// ---------------------------------------------------------------- toolbar

struct ToolbarButton {
    // Ids derive from this value. The full-size pair is 101 + entry and 101 + entry + 1, and the
    // small pair is 379 + entry and 379 + entry + 1.
    int entry;  // first of its normal/hover pair
    const char* caption;
};

// Button 0 (send) keeps its full-size pair on the small screen too.
constexpr std::array<ToolbarButton, 10> ToolbarButtons = {{
    {0, "发送"},
    {2, "聊天"},
    {4, "开始"},
    {6, "继续"},
    {8, "设置"},
    {10, "最小化"},
    {12, "战绩"},
    {14, "英雄榜"},
    {16, "规则"},
    {18, "退出"},
}};

QImage ToolbarPicture(int width, int height, const QString& caption, bool hover)
{
    QImage image = Blank(width, height);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // Anything under 26 pixels tall gets the small layout: tighter corners, a thinner rim, smaller
    // type, and 0.85 instead of 1.2 as Caption's last argument.
    const bool small = height < 26;
    const QRectF box(0, 0, width, height);
    const double radius = small ? 5 : 7;
    const double rim = small ? 1.6 : 2.0;
    Plate(painter, box, radius, rim, LacquerPlate(hover));
    if (hover) {
        // A warm light welling up from below marks the hovered button.
        const QRectF body = box.adjusted(rim, rim, -rim, -rim);
        // The glow is centred on the bottom middle of the body and fades to full transparency over
        // 60% of its width.
        QRadialGradient light(QPointF(body.center().x(), body.bottom()), body.width() * 0.6);
        light.setColorAt(0, QColor(255, 214, 120, 150));
        light.setColorAt(1, QColor(255, 214, 120, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawRoundedRect(body, radius - rim, radius - rim);
        painter.setPen(QPen(QColor(255, 246, 200), 1));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel highlight ring just inside the rim, its radius reduced to stay concentric
        // with the body.
        painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius - rim - 0.5, radius - rim - 0.5);
    }
    const int characters = static_cast<int>(caption.size());
    // Captions over two characters use a smaller size. 英雄榜 gets 14.5 at full size and 11 on the
    // small plate; 设置 gets 16 and 12.5. The caption box is then raised half a pixel.
    const double size = small ? (characters > 2 ? 11 : 12.5) : (characters > 2 ? 14.5 : 16);
    Caption(painter, box.adjusted(0, -0.5, 0, -0.5), caption, size, LacquerCaption(hover), small ? 0.85 : 1.2);
    painter.end();
    return image;
}

void AddToolbarPictures(PictureCatalog& catalog)
{
    for (const ToolbarButton& button : ToolbarButtons) {
        const QString caption = QString::fromUtf8(button.caption);
        // The send button is 50 pixels wide and the others 60; all are 30 tall.
        const int width = button.entry == 0 ? 50 : 60;
        for (int hover = 0; hover < 2; ++hover) {
            const int entry = button.entry + hover;
            const QString state = hover ? QStringLiteral("亮") : QString();
            // Example: 设置 has entry 8, so its normal picture is id 109 and its hover picture 110.
            catalog.addStill(101 + entry, caption + state,
                             [=] { return ToolbarPicture(width, 30, caption, hover != 0); });
        }
    }
    for (const ToolbarButton& button : ToolbarButtons) {
        // This loop skips entry 0, so the send button gets no small pair here. 设置 becomes ids 387
        // and 388.
        if (button.entry < 2)
            continue;
        const QString caption = QString::fromUtf8(button.caption);
        for (int hover = 0; hover < 2; ++hover) {
            const int entry = button.entry + hover;
            const QString state = hover ? QStringLiteral("亮") : QString();
            catalog.addStill(379 + entry, QStringLiteral("小") + caption + state,
                             [=] { return ToolbarPicture(47, 23, caption, hover != 0); });
        }
    }
}

// ---------------------------------------------------------------- dialog buttons

PlateColours WoodPlate(bool hover)
{
    // Wood colours for the secondary dialog button; the hover set is brighter in every colour.
    if (hover)
        return {QColor(255, 240, 160), QColor(196, 128, 24), QColor(176, 118, 62), QColor(92, 52, 22)};
    return {QColor(226, 192, 116), QColor(120, 80, 26), QColor(132, 86, 46), QColor(56, 32, 14)};
}

QImage DialogButton(const QString& caption, bool primary, bool hover)
{
    QImage image = Blank(65, 30);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF box(0, 0, 65, 30);
    // Primary buttons use the lacquer plate and the others the wood plate; both take the lacquer
    // caption colours.
    Plate(painter, box, 7, 2, primary ? LacquerPlate(hover) : WoodPlate(hover));
    if (hover) {
        painter.setPen(QPen(QColor(255, 246, 200), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), 4.5, 4.5);
    }
    Caption(painter, box.adjusted(0, -0.5, 0, -0.5), caption, 16, LacquerCaption(hover), 1.2);
    painter.end();
    return image;
}

// A slide switch: the knob sits on the side of the state, the word on the other.
QImage ToggleSwitch(bool on)
{
    QImage image = Blank(65, 30);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // A corner radius of 14.5, half the height of 29, makes the plate a pill.
    const QRectF box(0.5, 0.5, 64, 29);
    const PlateColours colours = on ? PlateColours{QColor(236, 200, 112), QColor(128, 82, 22), QColor(70, 186, 112),
                                                   QColor(16, 104, 58)}
                                    : PlateColours{QColor(200, 200, 196), QColor(96, 96, 92), QColor(136, 136, 132),
                                                   QColor(70, 70, 68)};
    Plate(painter, box, 14.5, 2, colours, 0.7);
    // When on, the 24-pixel knob sits 3 pixels from the right edge (x 37.5 to 61.5); when off, 3
    // pixels from the left (x 3.5 to 27.5).
    const double knobLeft = on ? box.right() - 27 : box.left() + 3;
    const QRectF knob(knobLeft, box.top() + 2.5, 24, 24);
    QRadialGradient knobLight(knob.center() - QPointF(3, 4), knob.width() * 0.7);
    knobLight.setColorAt(0, QColor(255, 255, 250));
    knobLight.setColorAt(1, QColor(206, 198, 176));
    painter.setPen(QPen(on ? QColor(12, 80, 44) : QColor(60, 60, 58), 1));
    painter.setBrush(knobLight);
    painter.drawEllipse(knob);
    // A lamp in the knob: lit on, dark off.
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor(40, 200, 90) : QColor(150, 146, 136));
    painter.drawEllipse(knob.center(), 3, 3);
    // The word takes a 32-pixel area on the side opposite the knob, so the two never overlap.
    const QRectF word = on ? QRectF(box.left() + 4, box.top(), 32, box.height())
                           : QRectF(box.right() - 36, box.top(), 32, box.height());
    const CaptionColours text = on ? CaptionColours{QColor(255, 255, 240), QColor(8, 70, 36)}
                                   : CaptionColours{QColor(230, 230, 226), QColor(40, 40, 38)};
    Caption(painter, word.adjusted(0, -0.5, 0, -0.5), QString::fromUtf8(on ? "开" : "关"), 17, text, 1.2);
    painter.end();
    return image;
}

// Draws relative to origin: a 7×12 body with waves to its right. save/restore keeps the
// translation local to this call.
void SpeakerIcon(QPainter& painter, const QPointF& origin, const QColor& colour, const QColor& outline)
{
    painter.save();
    painter.translate(origin);
    QPainterPath body;
    body.moveTo(0, 3.5);
    body.lineTo(3, 3.5);
    body.lineTo(7, 0);
    body.lineTo(7, 12);
    body.lineTo(3, 8.5);
    body.lineTo(0, 8.5);
    body.closeSubpath();
    painter.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(body);
    painter.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 2; ++wave) {
        const double r = 3.0 + wave * 3.0;
        // Arcs of radius 3 and 6 share a centre at (8.5, 6) beside the cone and span −50° to 50°,
        // the side facing away from the body.
        const QRectF arc(7 - r + 1.5, 6 - r, 2 * r, 2 * r);
        // Each wave is stroked twice, first with a wide outline pen and then with a narrow colour
        // pen, so it looks outlined like the body.
        painter.setPen(QPen(outline, 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(arc, -50 * 16, 100 * 16);
        painter.setPen(QPen(colour, 1.3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(arc, -50 * 16, 100 * 16);
    }
    painter.restore();
}

// The voice-language selector: amber for the local dialect, blue for Mandarin.
QImage LanguageButton(bool dialect)
{
    QImage image = Blank(65, 30);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF box(0, 0, 65, 30);
    const PlateColours colours = dialect ? PlateColours{QColor(236, 200, 112), QColor(128, 82, 22),
                                                        QColor(240, 160, 48), QColor(150, 72, 8)}
                                         : PlateColours{QColor(236, 200, 112), QColor(128, 82, 22),
                                                        QColor(70, 134, 214), QColor(20, 56, 128)};
    Plate(painter, box, 7, 2, colours);
    const CaptionColours text{QColor(255, 252, 236), dialect ? QColor(96, 40, 0) : QColor(10, 30, 80)};
    painter.save();
    // The icon is shrunk to 80%, so its 12-unit height becomes 9.6 pixels starting at y 10, near
    // the middle of the 30-pixel plate.
    painter.translate(5, 10);
    painter.scale(0.8, 0.8);
    SpeakerIcon(painter, QPointF(0, 0), text.fill, text.outline);
    painter.restore();
    // The caption fills the space right of the icon; the three-character word uses 12.5 instead of
    // 15 to fit the 45-pixel box.
    Caption(painter, QRectF(18, -0.5, 45, 30), QString::fromUtf8(dialect ? "方言" : "普通话"), dialect ? 15 : 12.5, text,
            1.1);
    painter.end();
    return image;
}

void AddDialogPictures(PictureCatalog& catalog)
{
    // Ids 130 to 137: the OK and cancel buttons in normal and hover, the toggle on and off, and
    // the two language buttons.
    catalog.addStill(130, QStringLiteral("确定"), [] { return DialogButton(QStringLiteral("确定"), true, false); });
    catalog.addStill(131, QStringLiteral("确定亮"), [] { return DialogButton(QStringLiteral("确定"), true, true); });
    catalog.addStill(132, QStringLiteral("取消"), [] { return DialogButton(QStringLiteral("取消"), false, false); });
    catalog.addStill(133, QStringLiteral("取消亮"), [] { return DialogButton(QStringLiteral("取消"), false, true); });
    catalog.addStill(134, QStringLiteral("开"), [] { return ToggleSwitch(true); });
    catalog.addStill(135, QStringLiteral("关"), [] { return ToggleSwitch(false); });
    catalog.addStill(136, QStringLiteral("方言"), [] { return LanguageButton(true); });
    catalog.addStill(137, QStringLiteral("普通话"), [] { return LanguageButton(false); });
}

// ---------------------------------------------------------------- claim buttons

enum class ClaimState { Idle, Offered, Pressed };

struct ClaimAction {
    const char* caption;
    QColor ink;
};

// A button's index in this table fixes its ids in AddClaimPictures.
const std::array<ClaimAction, 5> ClaimActions = {{
    {"吃", QColor(20, 130, 64)},
    {"碰", QColor(28, 78, 176)},
    {"杠", QColor(124, 40, 160)},
    {"胡", QColor(208, 22, 30)},
    {"过", QColor(70, 78, 88)},
}};

const QColor JadeLight(46, 140, 96);
const QColor JadeDark(22, 92, 60);

// A standing tile: the jade back shows along its top, the ivory face carries
// the word. Idle is greyed out; offered sits in a golden halo.
QImage ClaimPicture(int width, int height, const QString& caption, const QColor& ink, ClaimState state)
{
    QImage image = Blank(width, height);
    QPainter painter(&image);
    drawing::Prepare(painter);
    // The 50×71 buttons are upright and get larger margins, radius and type; the wide 70×28 cancel
    // button gets the smaller values.
    const bool upright = height > width;
    const double margin = upright ? 4 : 3;
    const QRectF whole(0, 0, width, height);
    const double radius = upright ? 7 : 6;
    // Offered and pressed sit in a halo, pressed in darker colours; idle has none.
    if (state != ClaimState::Idle) {
        const bool pressed = state == ClaimState::Pressed;
        Halo(painter, whole, margin + 0.5, radius + margin, pressed ? QColor(190, 92, 0) : QColor(255, 124, 0),
             pressed ? QColor(246, 200, 96) : QColor(255, 252, 206));
    }
    QRectF tile = whole.adjusted(margin, margin, -margin, -margin);
    // Pressing moves the tile down 0.8 pixels.
    if (state == ClaimState::Pressed)
        tile.translate(0, 0.8);

    const bool idle = state == ClaimState::Idle;
    const QColor backLight = idle ? QColor(132, 146, 138) : JadeLight;
    const QColor backDark = idle ? QColor(88, 100, 94) : JadeDark;
    const QColor edge = idle ? QColor(84, 84, 80) : QColor(150, 96, 20);
    drawing::Panel(painter, tile, radius - 1, backLight, backDark, edge, 1);
    // The face is laid over the back, shifted down by this amount. That leaves a jade strip 6
    // pixels tall on upright tiles and 3.5 pixels on wide ones.
    const double back = upright ? 6 : 3.5;
    const QRectF face = tile.adjusted(0, back, 0, 0);
    QColor faceTop(255, 253, 242);
    QColor faceBottom(238, 226, 192);
    if (idle) {
        faceTop = QColor(204, 202, 194);
        faceBottom = QColor(164, 161, 152);
    } else if (state == ClaimState::Pressed) {
        faceTop = QColor(240, 230, 202);
        faceBottom = QColor(218, 202, 160);
    }
    drawing::Panel(painter, face, radius - 1, faceTop, faceBottom, edge, 1);

    if (!idle) {
        // A light in the middle of the face, tinted with the action's colour.
        QRadialGradient light(face.center(), std::max(face.width(), face.height()) * 0.55);
        QColor centre = Mix(QColor(255, 255, 255), ink, 0.12);
        // The tinted light is strong when offered (alpha 200) and weaker when pressed (90).
        centre.setAlpha(state == ClaimState::Offered ? 200 : 90);
        light.setColorAt(0, centre);
        light.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawRoundedRect(face.adjusted(1, 1, -1, -1), radius - 2, radius - 2);
    }

    const QRectF textBox = face.adjusted(0, -1, 0, -1);
    const double size = upright ? 32 : 15;
    if (idle) {
        // Engraved: a light edge under grey glyphs.
        GradientCaption(painter, textBox.translated(0, 0.8), caption, size, QColor(222, 220, 212),
                        QColor(222, 220, 212), QColor(0, 0, 0, 0), 0, false);
        GradientCaption(painter, textBox, caption, size, QColor(150, 148, 142), QColor(118, 116, 110),
                        QColor(0, 0, 0, 0), 0, false);
    } else {
        const bool pressed = state == ClaimState::Pressed;
        // Offered text runs from ink mixed 30% toward white down to ink darkened by 125. Pressed
        // text runs from plain ink down to ink darkened by 150, so it reads heavier.
        const QColor top = pressed ? ink : Mix(ink, QColor(255, 255, 255), 0.3);
        const QColor bottom = pressed ? ink.darker(150) : ink.darker(125);
        GradientCaption(painter, textBox, caption, size, top, bottom, QColor(255, 255, 255), upright ? 1.7 : 1.0);
    }
    painter.end();
    return image;
}

void AddClaimPictures(PictureCatalog& catalog)
{
    // Name suffixes in ClaimState order; the cast from the loop index relies on that order.
    constexpr std::array<const char*, 3> StateNames = {"", "亮", "按"};
    for (int button = 0; button < 5; ++button) {
        const ClaimAction& action = ClaimActions[static_cast<size_t>(button)];
        const QString caption = QString::fromUtf8(action.caption);
        const QColor ink = action.ink;
        for (int state = 0; state < 3; ++state) {
            // Ids are 141 + 3 × button + state. For example, 碰 pressed is 141 + 3 + 2 = 146, and
            // the last, 过 pressed, is 155.
            catalog.addStill(141 + 3 * button + state,
                             caption + QString::fromUtf8(StateNames[static_cast<size_t>(state)]), [=] {
                                 return ClaimPicture(50, 71, caption, ink, static_cast<ClaimState>(state));
                             });
        }
    }
    // A sixth, wide button in the same three states, for backing out of a
    // choice made in the claim row.
    const QString cancel = QStringLiteral("取消");
    for (int state = 0; state < 3; ++state) {
        // Ids 156 to 158 follow straight after the five claim buttons.
        catalog.addStill(156 + state, cancel + QString::fromUtf8(StateNames[static_cast<size_t>(state)]), [=] {
            return ClaimPicture(70, 28, cancel, QColor(150, 60, 20), static_cast<ClaimState>(state));
        });
    }
}

// ---------------------------------------------------------------- 跑 buttons

QImage PaoButton(bool take, bool hover)
{
    QImage image = Blank(66, 38);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0, 0, 66, 38);
    const double margin = 2.5;
    // Only the hover pictures get the orange halo.
    if (hover)
        Halo(painter, whole, margin + 0.5, 12 + margin, QColor(255, 136, 0), QColor(255, 240, 150));
    const QRectF box = whole.adjusted(margin, margin, -margin, -margin);
    PlateColours colours;
    CaptionColours text;
    // 跑 is drawn in orange and red and 不跑 in steel blue; the single-character word uses the larger
    // size, 23 against 19.
    if (take) {
        colours = hover ? PlateColours{QColor(255, 244, 170), QColor(200, 130, 20), QColor(255, 150, 60),
                                       QColor(196, 40, 12)}
                        : PlateColours{QColor(240, 206, 116), QColor(136, 86, 20), QColor(238, 112, 40),
                                       QColor(150, 26, 8)};
        text = {QColor(255, 250, 226), QColor(110, 14, 0)};
    } else {
        colours = hover ? PlateColours{QColor(255, 255, 255), QColor(150, 160, 170), QColor(110, 156, 190),
                                       QColor(36, 72, 104)}
                        : PlateColours{QColor(232, 238, 242), QColor(112, 122, 132), QColor(78, 118, 148),
                                       QColor(26, 50, 72)};
        text = {QColor(250, 252, 255), QColor(10, 28, 48)};
    }
    Plate(painter, box, 11, 2, colours);
    Caption(painter, box.adjusted(0, -0.5, 0, -0.5), QString::fromUtf8(take ? "跑" : "不跑"), take ? 23 : 19, text,
            1.4);
    painter.end();
    return image;
}

void AddPaoPictures(PictureCatalog& catalog)
{
    // Ids 889 to 892; the hover pair is listed 不跑亮 before 跑亮.
    catalog.addStill(889, QStringLiteral("跑"), [] { return PaoButton(true, false); });
    catalog.addStill(890, QStringLiteral("不跑"), [] { return PaoButton(false, false); });
    catalog.addStill(891, QStringLiteral("不跑亮"), [] { return PaoButton(false, true); });
    catalog.addStill(892, QStringLiteral("跑亮"), [] { return PaoButton(true, true); });
}

// ---------------------------------------------------------------- bank

// A treasure chest: arched wooden lid, gold edges and a gold lock.
void ChestIcon(QPainter& painter, const QRectF& box, bool hover)
{
    painter.save();
    const QColor outline(46, 16, 2);
    const QColor wood = hover ? QColor(196, 110, 40) : QColor(158, 86, 30);
    const QColor gold = hover ? QColor(255, 230, 120) : QColor(240, 192, 72);
    // The lid takes the top 45% of the box. Its sides rise to 55% of that height, then a cubic
    // curve arches over the top.
    const double lidHeight = box.height() * 0.45;
    QPainterPath lid;
    lid.moveTo(box.left(), box.top() + lidHeight);
    lid.lineTo(box.left(), box.top() + lidHeight * 0.55);
    lid.cubicTo(box.left(), box.top() - 0.5, box.right(), box.top() - 0.5, box.right(), box.top() + lidHeight * 0.55);
    lid.lineTo(box.right(), box.top() + lidHeight);
    lid.closeSubpath();
    const QRectF body(box.left(), box.top() + lidHeight, box.width(), box.height() - lidHeight);
    // Both shapes are first stroked with a thick dark pen and no fill, then filled with a thin
    // gold pen drawn over them. This leaves the dark line showing outside the gold edge.
    painter.setPen(QPen(outline, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(lid);
    painter.drawRect(body);
    painter.setPen(QPen(gold, 1));
    painter.setBrush(wood.lighter(118));
    painter.drawPath(lid);
    painter.setBrush(wood);
    painter.drawRect(body);
    // The lock straddles the seam.
    const QRectF lock(box.center().x() - 2.2, box.top() + lidHeight - 2.5, 4.4, 5);
    painter.setPen(QPen(outline, 0.8));
    painter.setBrush(gold);
    painter.drawRect(lock);
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    painter.drawRect(QRectF(lock.center().x() - 0.6, lock.center().y() - 0.8, 1.2, 2));
    painter.restore();
}

QImage BankButton(bool hover)
{
    QImage image = Blank(54, 31);
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF box(0, 0, 54, 31);
    Plate(painter, box, 7, 2, LacquerPlate(hover));
    if (hover) {
        painter.setPen(QPen(QColor(255, 246, 200), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), 4.5, 4.5);
    }
    // The chest sits in the left part of the plate and the caption in the box from x 22 to 52.
    ChestIcon(painter, QRectF(5.5, 8.5, 16, 13), hover);
    Caption(painter, QRectF(22, -0.5, 30, 31), QStringLiteral("道具"), 13, LacquerCaption(hover), 1.1);
    painter.end();
    return image;
}

} // namespace

// The id ranges used here do not overlap: toolbar 101–120 and 381–398, compass 126–129, dialog
// 130–137, claims 141–158, bank 450–451, dice 600–605, video 850–864, four winds 880, badges
// 885–888, and 跑 889–892.
void AddButtonPictures(PictureCatalog& catalog)
{
    AddToolbarPictures(catalog);
    buttons::AddCompassPictures(catalog);
    AddDialogPictures(catalog);
    AddClaimPictures(catalog);
    catalog.addStill(450, QStringLiteral("道具"), [] { return BankButton(false); });
    catalog.addStill(451, QStringLiteral("道具亮"), [] { return BankButton(true); });
    buttons::AddDiceValuePictures(catalog);
    buttons::AddVideoButtonPictures(catalog);
    buttons::AddFourWindsChoicePicture(catalog);
    buttons::AddWindBadgePictures(catalog);
    AddPaoPictures(catalog);
}
