#include "social/key_preview_filter.h"

#include "platform/handler_guard.h"
#include "social/prop_host_state.h"
#include "social/table_keys.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <cstdint>

namespace {

constexpr int16_t ShiftBit = 1;
constexpr int16_t ControlBit = 2;
constexpr int16_t AltBit = 4;

// The key's code as the handlers take it: the virtual key codes of the
// keyboard (F1 112, Esc 27, Alt 18, letters by their capital); 0 for keys
// that have none here.
int16_t KeyCodeOf(const QKeyEvent& key)
{
    const int qtKey = key.key();
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<int16_t>(WindowKeys::F1Key + (qtKey - Qt::Key_F1));
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        qtKey == Qt::Key_Space)
        return static_cast<int16_t>(qtKey);
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return TableKeys::KeyAlt;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return TableKeys::KeyEscape;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    // An input method's character without a key: a letter or digit still
    // counts as its key.
    const QString text = key.text();
    if (text.size() == 1) {
        const QChar ch = text[0].toUpper();
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9'))
            return static_cast<int16_t>(ch.unicode());
    }
    return 0;
}

int16_t ShiftOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftBit;
    if (modifiers & Qt::ControlModifier)
        shift |= ControlBit;
    if (modifiers & Qt::AltModifier)
        shift |= AltBit;
    return shift;
}

// The character a key gives, Esc 27 included; 0 for keys that give none.
// A chord with Alt is a shortcut, not typing, though Qt gives Alt+C the
// text "c".
int KeyAsciiOf(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Escape)
        return TableKeys::KeyEscape;
    if (key.modifiers() & Qt::AltModifier)
        return 0;
    const QString text = key.text();
    return text.isEmpty() ? 0 : text[0].unicode();
}

} // namespace

KeyPreviewFilter::KeyPreviewFilter(const KeyPreviewParts& parts)
    : m_parts(parts)
{
    // The table pictures hold the focus as the other controls do; the table
    // has it when the window opens. A click on a picture lying on the table
    // leaves the focus where it was: typing goes on in the chat box.
    TableControls& table = m_parts.form.table;
    table.Pic1->setFocusOnOwnPress();
    table.Pic2->setFocusPolicy(Qt::StrongFocus);
    table.Pic1->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

KeyPreviewFilter::~KeyPreviewFilter()
{
    qApp->removeEventFilter(this);
}

bool KeyPreviewFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    MainForm& form = m_parts.form;
    auto* const widget = static_cast<QWidget*>(watched);
    if (widget->window() != &form)
        return false;
    // Only the key's first stop: a key a control leaves goes on to its
    // parents, and must not be handled again there.
    QWidget* const focused = form.focusWidget();
    if (widget != (focused ? focused : &form))
        return false;

    const auto& key = *static_cast<QKeyEvent*>(event);
    const int16_t keyCode = KeyCodeOf(key);
    const int16_t shift = ShiftOf(key);
    TableKeys& keys = m_parts.keys;
    HandlerGuard& guard = m_parts.guard;
    if (!focused || m_parts.propHost.KeyPreview)
        guard.RunHandler([&] { keys.Form_KeyDown(keyCode, shift); });
    if (!focused)
        return false;

    const TableControls& table = form.table;
    const std::array<QListWidget*, 2>& lines = form.toolbar.Sysmsg;
    if (focused == form.chat.Chat) {
        guard.RunHandler([&] { keys.Chat_KeyDown(keyCode, shift); });
    } else if (focused == table.Pic1) {
        guard.RunHandler([&] { keys.Pic1_KeyDown(keyCode, shift); });
        const int keyAscii = KeyAsciiOf(key);
        if (keyAscii != 0)
            guard.RunHandler([&] { keys.Pic1_KeyPress(keyAscii); });
    } else if (focused == table.Pic2) {
        guard.RunHandler([&] { keys.Pic2_KeyDown(keyCode, shift); });
    } else {
        for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
            if (focused == lines[index])
                guard.RunHandler([&] { keys.Sysmsg_KeyDown(index, keyCode, shift); });
        }
    }
    return false;
}
