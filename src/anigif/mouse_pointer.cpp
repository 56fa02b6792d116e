#include "anigif/mouse_pointer.h"

#include <array>

namespace {

// Shapes of the values 1..15: arrow, cross, I-beam, icon, size, size NE-SW,
// size N-S, size NW-SE, size W-E, up arrow, hourglass, no drop, arrow and
// hourglass, arrow and question mark, size all.
constexpr std::array<Qt::CursorShape, 15> Shapes = {
    Qt::ArrowCursor,     Qt::CrossCursor,     Qt::IBeamCursor,   Qt::ArrowCursor,    Qt::SizeAllCursor,
    Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::UpArrowCursor,
    Qt::WaitCursor,      Qt::ForbiddenCursor, Qt::BusyCursor,    Qt::WhatsThisCursor, Qt::SizeAllCursor,
};

} // namespace

std::optional<Qt::CursorShape> mousePointerShape(int pointer)
{
    if (pointer >= 1 && pointer <= static_cast<int>(Shapes.size()))
        return Shapes[static_cast<size_t>(pointer - 1)];
    return std::nullopt;
}

bool isMousePointer(int pointer)
{
    return pointer == MousePointerDefault || pointer == MousePointerCustom || mousePointerShape(pointer).has_value();
}
