/*
 * Shows a tool window that lists the player's props with their counts and, for each prop, one
 * button per other player at the table. The constructor sets the scaled font, the look and a
 * column holding an empty rows area above a hint label. Refresh rebuilds the rows only when there
 * are none yet or the roster of other seats has changed; otherwise it only updates counts and
 * enables or disables buttons. A button passes its prop and seat to the UseProp callback. Open
 * sizes the window and centres it over the table's top-level window.
 */
#include "bank_window.h"

#include "prop_catalogue.h"
#include "prop_stock.h"
#include "table_seats.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Pixel sizes for scale 1; each use multiplies by the scale and rounds.
constexpr double TextPixels = 15;
constexpr double SpacingPixels = 8;
// Column 0 holds the prop name and column 1 its count; use buttons start at column 2.
constexpr int FirstButtonColumn = 2;

QString Title() { return QStringLiteral("我的道具"); }
QString NoPlayers() { return QStringLiteral("桌上还没有其他玩家"); }
QString KeysHint() { return QStringLiteral("快捷键：F2/F3/F4 送花，F5 回敬鸡蛋，F6 回敬掌声"); }

// The #bank and #hint selectors depend on the object names set in the constructor.
const char* const Look = R"(
QWidget#bank { background: #5a1a10; }
QLabel { color: #f8e6b0; }
QLabel#hint { color: #d8b878; }
QPushButton { color: #5a1a10; background: #f2c238; border: 1px solid #b08010; border-radius: 4px; padding: 3px 8px; }
QPushButton:disabled { color: #8a7a60; background: #c8b890; }
)";

// One line per other seat, the name if present and "-" if not, so the string changes whenever a
// player joins, leaves or changes name; seat 0 is left out.
QString RosterOf(const TableSeats& seats)
{
    QString roster;
    for (int seat = 1; seat < TableSeats::Seats; ++seat)
        roster += seats.Present(seat) ? seats.Name(seat) + u'\n' : QStringLiteral("-\n");
    return roster;
}

} // namespace

BankWindow::BankWindow(QWidget* mainWindow, double scale, UseProp useProp)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_scale(scale)
    , m_useProp(std::move(useProp))
{
    setObjectName(QStringLiteral("bank"));
    setWindowTitle(Title());
    // A plain QWidget paints its style-sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(Look));
    QFont face(QStringLiteral("Noto Sans CJK SC"));
    // Example: scale 1.5 gives 22.5, which rounds to 23 px.
    face.setPixelSize(static_cast<int>(std::lround(TextPixels * scale)));
    setFont(face);

    auto* column = new QVBoxLayout(this);
    const int spacing = static_cast<int>(std::lround(SpacingPixels * scale));
    column->setContentsMargins(spacing * 2, spacing * 2, spacing * 2, spacing * 2);
    column->setSpacing(spacing);
    m_rowsArea = new QWidget(this);
    column->addWidget(m_rowsArea);
    auto* hint = new QLabel(KeysHint(), this);
    hint->setObjectName(QStringLiteral("hint"));
    QFont small = face;
    // The hint is 3 px smaller than the main text but never below 1 px.
    small.setPixelSize(std::max(1, face.pixelSize() - 3));
    hint->setFont(small);
    column->addWidget(hint);
}

void BankWindow::Refresh(const PropStock& stock, const TableSeats& seats)
{
    // An empty row list means BuildRows has not run yet, so the first Refresh always builds.
    if (m_rows.empty() || RosterOf(seats) != m_roster)
        BuildRows(stock, seats);
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        // Rows were built in PropAt order, so row i and PropAt(i) name the same prop.
        const int count = stock.Count(prop_catalogue::PropAt(i));
        m_rows[i].count->setText(QStringLiteral("×%1").arg(count));
        for (QPushButton* use : m_rows[i].uses)
            use->setEnabled(count > 0);
    }
}

void BankWindow::BuildRows(const PropStock& stock, const TableSeats& seats)
{
    // A click never leads here (it changes counts, not players), so the old
    // buttons can go at once.
    delete m_rowsArea->layout();
    // Deleting a layout leaves its widgets alive, so the direct children of the rows area are
    // deleted separately before the new grid is made.
    qDeleteAll(m_rowsArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    m_rows.clear();
    // The roster is stored before building so the next Refresh can tell whether the players
    // changed.
    m_roster = RosterOf(seats);

    auto* grid = new QGridLayout(m_rowsArea);
    grid->setContentsMargins(0, 0, 0, 0);
    const int spacing = static_cast<int>(std::lround(SpacingPixels * m_scale));
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    for (int i = 0; i < prop_catalogue::PropCount; ++i) {
        const int16_t prop = prop_catalogue::PropAt(i);
        PropRow row;
        auto* name = new QLabel(prop_catalogue::Name(prop), m_rowsArea);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        grid->addWidget(name, i, 0);
        row.count = new QLabel(m_rowsArea);
        row.count->setObjectName(QStringLiteral("count_%1").arg(prop));
        grid->addWidget(row.count, i, 1);
        // Only present seats get a button, packed from the left, so a button's column does not
        // tell its seat; the seat is in the object name and the click handler.
        int column = FirstButtonColumn;
        for (int seat = 1; seat < TableSeats::Seats; ++seat) {
            if (!seats.Present(seat))
                continue;
            auto* use = new QPushButton(prop_catalogue::UseButtonText(prop, seats.Name(seat)), m_rowsArea);
            use->setObjectName(QStringLiteral("use_%1_%2").arg(prop).arg(seat));
            use->setEnabled(stock.Count(prop) > 0);
            use->setCursor(Qt::PointingHandCursor);
            // The prop and seat are captured by value for this button, and an empty callback makes
            // the click do nothing.
            QObject::connect(use, &QPushButton::clicked, this, [this, prop, seat] {
                if (m_useProp)
                    m_useProp(prop, seat);
            });
            grid->addWidget(use, i, column++);
            row.uses.push_back(use);
        }
        m_rows.push_back(row);
    }
    // Every row gets the same buttons, so an empty first row means no other player is present.
    const bool nobody = m_rows.front().uses.empty();
    if (nobody) {
        auto* note = new QLabel(NoPlayers(), m_rowsArea);
        note->setObjectName(QStringLiteral("nobody"));
        // The note takes the row after the last prop and spans the name, count and first button
        // columns.
        grid->addWidget(note, prop_catalogue::PropCount, 0, 1, FirstButtonColumn + 1);
    }
    // Widgets added to an already shown parent stay hidden until shown.
    for (QWidget* child : m_rowsArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->show();
    adjustSize();
}

void BankWindow::Open()
{
    // Sizing first makes rect() match the size the window will show at, so the centring is right.
    adjustSize();
    if (const QWidget* const table = parentWidget()) {
        const QRect over = table->window()->geometry();
        // Without a parent the window keeps its last position.
        move(over.center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}
