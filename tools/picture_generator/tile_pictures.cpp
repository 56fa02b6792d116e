#include "picture_catalog.h"

#include "drawing.h"
#include "tile_faces.h"

#include <array>

namespace {

// Pictures come in four views (0 bottom, 1 left, 2 top, 3 right), 36 to a
// view: faces by 9 x suit index + rank - 1 with the honours at 0..6, the
// standing back at 7 and the lying back at 8; the own hand's large faces
// from 144; the four-winds set at 180 + view.
constexpr int PicturesPerView = 36;
constexpr int StandingBack = 7;
constexpr int LyingBack = 8;
constexpr int LargeFaces = 144;
constexpr int FourWindsSet = 180;

// Each picture is drawn at the largest size the table shows it at.
constexpr std::array<QSize, 4> LyingFaceSize = {QSize(45, 60), QSize(48, 35), QSize(34, 40), QSize(48, 35)};
constexpr std::array<QSize, 4> LyingBackSize = {QSize(36, 50), QSize(48, 35), QSize(30, 36), QSize(48, 35)};
constexpr std::array<QSize, 4> StandingBackSize = {QSize(48, 78), QSize(35, 66), QSize(36, 50), QSize(35, 66)};
constexpr QSize LargeFaceSize(48, 78);

const QColor IvoryLight(252, 249, 238);
const QColor IvoryDark(228, 220, 196);
const QColor BackLight(46, 140, 96);
const QColor BackDark(22, 92, 60);
const QColor Outline(70, 70, 60);

constexpr std::array<const char*, 4> SuitNames = {"字", "条", "万", "筒"};
constexpr std::array<const char*, 4> ViewNames = {"下", "左", "上", "右"};

// The symbol drawn upright into a box of the face, turned to the view: the
// left player's tiles point right, the opposite player's down, the right
// player's left.
void PaintSymbol(QPainter& painter, const QRectF& face, int view, int suitIndex, int rank, bool fourWinds)
{
    const bool sideways = view == 1 || view == 3;
    const double width = sideways ? face.height() : face.width();
    const double height = sideways ? face.width() : face.height();
    painter.save();
    painter.translate(face.center());
    painter.rotate(90.0 * view);
    const QRectF box(-width / 2, -height / 2, width, height);
    if (fourWinds)
        DrawFourWindsSymbol(painter, box);
    else
        DrawTileSymbol(painter, box, suitIndex, rank);
    painter.restore();
}

// The thickness of a lying tile shows below its top surface, toward the viewer.
double EdgeFor(QSize size)
{
    return std::max(4.0, size.height() * 0.16);
}

void DrawBody(QPainter& painter, const QRectF& body, const QColor& light, const QColor& dark)
{
    drawing::Panel(painter, body, std::min(body.width(), body.height()) * 0.14, light, dark, Outline, 1);
}

QImage LyingTile(int view, QSize size, int suitIndex, int rank, bool faceUp, bool fourWinds)
{
    QImage image = drawing::Canvas(size.width(), size.height());
    QPainter painter(&image);
    drawing::Prepare(painter);
    const double edge = EdgeFor(size);
    const QRectF whole(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    // The side: ivory body with the coloured back layer under it, or the other
    // way round for a face-down tile.
    DrawBody(painter, whole, faceUp ? BackLight : IvoryLight, faceUp ? BackDark : IvoryDark);
    const QRectF top(0.5, 0.5, size.width() - 1.0, size.height() - edge);
    DrawBody(painter, top.adjusted(0, 0, 0, edge * 0.45), faceUp ? IvoryDark : BackDark, faceUp ? IvoryDark : BackDark);
    DrawBody(painter, top, faceUp ? IvoryLight : BackLight, faceUp ? IvoryDark : BackDark);
    if (faceUp) {
        const QRectF face = top.adjusted(top.width() * 0.1, top.height() * 0.08, -top.width() * 0.1,
                                         -top.height() * 0.08);
        PaintSymbol(painter, face, view, suitIndex, rank, fourWinds);
    } else {
        // A faint pattern on the back.
        painter.setPen(QPen(BackLight.lighter(125), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(top.adjusted(3, 3, -3, -3), 3, 3);
    }
    painter.end();
    return image;
}

QImage StandingBackTile(int view, QSize size)
{
    QImage image = drawing::Canvas(size.width(), size.height());
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    if (view == 0 || view == 2) {
        // The back of a standing tile, with its top edge catching the light.
        DrawBody(painter, whole, IvoryLight, IvoryDark);
        const double top = std::max(3.0, size.height() * 0.1);
        DrawBody(painter, whole.adjusted(0, top, 0, 0), BackLight, BackDark);
        painter.setPen(QPen(BackLight.lighter(125), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(whole.adjusted(4, top + 4, -4, -4), 3, 3);
    } else {
        // A side player's standing tile seen from the side: the ivory body
        // toward that player, the coloured back toward the table's centre.
        DrawBody(painter, whole, IvoryLight, IvoryDark);
        const double back = size.width() * 0.55;
        const QRectF backPart = view == 1 ? QRectF(whole.right() - back, whole.top(), back, whole.height())
                                          : QRectF(whole.left(), whole.top(), back, whole.height());
        DrawBody(painter, backPart, BackLight, BackDark);
        const double top = std::max(3.0, size.height() * 0.12);
        painter.setPen(QPen(Outline, 1));
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawRoundedRect(QRectF(whole.left(), whole.top(), whole.width(), top), 2, 2);
    }
    painter.end();
    return image;
}

QImage LargeFace(int suitIndex, int rank)
{
    const QSize size = LargeFaceSize;
    QImage image = drawing::Canvas(size.width(), size.height());
    QPainter painter(&image);
    drawing::Prepare(painter);
    const QRectF whole(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    // An upright tile facing the player: the back layer shows along its top.
    DrawBody(painter, whole, BackLight, BackDark);
    const double back = std::max(5.0, size.height() * 0.09);
    const QRectF face = whole.adjusted(0, back, 0, 0);
    DrawBody(painter, face, IvoryLight, IvoryDark);
    const QRectF symbolBox = face.adjusted(face.width() * 0.1, face.height() * 0.07, -face.width() * 0.1,
                                           -face.height() * 0.07);
    PaintSymbol(painter, symbolBox, 0, suitIndex, rank, false);
    painter.end();
    return image;
}

int RanksOf(int suitIndex)
{
    return suitIndex == 0 ? 7 : 9;
}

QString FaceLabel(int suitIndex, int rank)
{
    return QStringLiteral("%1%2").arg(rank).arg(QString::fromUtf8(SuitNames[static_cast<size_t>(suitIndex)]));
}

int TileId(int pictureIndex)
{
    return pictureIndex < FourWindsSet ? 201 + pictureIndex : 881 + (pictureIndex - FourWindsSet);
}

} // namespace

void AddTilePictures(PictureCatalog& catalog)
{
    for (int view = 0; view < 4; ++view) {
        const QString viewName = QString::fromUtf8(ViewNames[static_cast<size_t>(view)]);
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= RanksOf(suit); ++rank) {
                const int index = PicturesPerView * view + 9 * suit + rank - 1;
                catalog.addStill(TileId(index), viewName + FaceLabel(suit, rank), [view, suit, rank] {
                    return LyingTile(view, LyingFaceSize[static_cast<size_t>(view)], suit, rank, true, false);
                });
            }
        }
        catalog.addStill(TileId(PicturesPerView * view + StandingBack), viewName + QStringLiteral("立背"),
                         [view] { return StandingBackTile(view, StandingBackSize[static_cast<size_t>(view)]); });
        catalog.addStill(TileId(PicturesPerView * view + LyingBack), viewName + QStringLiteral("卧背"), [view] {
            return LyingTile(view, LyingBackSize[static_cast<size_t>(view)], 0, 1, false, false);
        });
    }
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= RanksOf(suit); ++rank) {
            catalog.addStill(TileId(LargeFaces + 9 * suit + rank - 1), QStringLiteral("手") + FaceLabel(suit, rank),
                             [suit, rank] { return LargeFace(suit, rank); });
        }
    }
    // The two places of the large set that no tile uses hold its backs.
    catalog.addStill(TileId(LargeFaces + StandingBack), QStringLiteral("手立背"),
                     [] { return StandingBackTile(0, LargeFaceSize); });
    catalog.addStill(TileId(LargeFaces + LyingBack), QStringLiteral("手卧背"),
                     [] { return LyingTile(0, LargeFaceSize, 0, 1, false, false); });
    for (int view = 0; view < 4; ++view) {
        catalog.addStill(TileId(FourWindsSet + view),
                         QString::fromUtf8(ViewNames[static_cast<size_t>(view)]) + QStringLiteral("四风"), [view] {
                             return LyingTile(view, LyingFaceSize[static_cast<size_t>(view)], 0, 0, true, true);
                         });
    }
}
