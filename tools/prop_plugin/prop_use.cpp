/*
 * Handles a prop's use from both ends. UseProp spends the stock and queues a command frame for the
 * server. ShowPropUse turns the server's relay into a chat line and a portrait label. SetKeyDown
 * maps function keys to uses, and setbankstate opens or closes the bank window. The stock is spent
 * before the server has accepted the use.
 */
#include "bank_window.h"
#include "prop_catalogue.h"
#include "props_component.h"
#include "seat_label.h"

#include "prop_payload.h"

namespace {

enum FunctionKey : int16_t {
    // Numbered in order from F1 at 112, so F6 is 117.
    F1 = 112,
    F2,
    F3,
    F4,
    F5,
    F6,
};

constexpr int16_t OpenBank = 0;
constexpr int16_t OtherWindowOpened = 2;

} // namespace

void PropsComponent::UseProp(int16_t prop, int relativeSeat)
{
    // Relative seat 0 is the player's own seat, so a prop can never be used on oneself. Both seats
    // must be occupied so that both seat bits are real.
    if (!m_ready || relativeSeat < 1 || !m_seats.Present(relativeSeat) || !m_seats.Present(0) ||
        !prop_catalogue::IsKnown(prop))
        return;
    if (!m_stock.Take(prop)) {
        // When the prop has run out, only the chat text is queued and no frame goes to the server.
        m_queue.Push(SendItem{SendItem::ChatText, prop_catalogue::OutOfStockText(prop), {}, {}, {}});
        return;
    }
    const prop_frames::PropUse use{prop, m_seats.SeatBit(relativeSeat), m_seats.SeatBit(0)};
    m_queue.Push(SendItem{SendItem::ServerFrame, QString(), prop_frames::PropUseFrame(use), {}, {}});
    RefreshBank();
}

void PropsComponent::ShowPropUse(const prop_frames::PropUse& use)
{
    const std::optional<int> user = m_seats.RelativeSeatOf(use.userBit);
    const std::optional<int> target = m_seats.RelativeSeatOf(use.targetBit);
    if (!user || !target)
        return;
    // A user is recorded only for a use aimed at the player's own seat; F5 and F6 answer that
    // user.
    if (*target == 0)
        m_lastUserBit = use.userBit;
    m_queue.Push(SendItem{SendItem::ChatText,
                          prop_catalogue::UseChatText(use.prop, m_seats.Name(*user), m_seats.Name(*target)),
                          {},
                          {},
                          {}});
    m_queue.Push(SendItem{SendItem::Label, prop_catalogue::LabelText(use.prop), {},
                          seat_label::Geometry(*target, m_scale),
                          seat_label::Style(prop_catalogue::LabelColour(use.prop), m_scale)});
}

void PropsComponent::SetKeyDown(int16_t keyCode)
{
    // The seat is looked up at each key, so once that user leaves, F5 and F6 do nothing.
    const std::optional<int> lastUser = m_seats.RelativeSeatOf(m_lastUserBit);
    switch (keyCode) {
    case F1:
        // The boss key hides the table: the bank goes with it.
        CloseBank();
        return;
    case F2:
    case F3:
    case F4:
        // F2, F3 and F4 give relative seats 1, 2 and 3: 114 - 112 is 2.
        UseProp(prop_payload::Flowers, keyCode - F1);
        return;
    case F5:
        if (lastUser)
            UseProp(prop_payload::Egg, *lastUser);
        return;
    case F6:
        if (lastUser)
            UseProp(prop_payload::Applause, *lastUser);
        return;
    default:
        return;
    }
}

void PropsComponent::setbankstate(int16_t state)
{
    if (state == OtherWindowOpened) {
        CloseBank();
        return;
    }
    // Any state other than 0 or 2 is ignored, and so is a request to open before Initdll.
    if (state != OpenBank || !m_ready)
        return;
    if (!m_bank)
        m_bank = new BankWindow(m_mainWindow, m_scale, [this](int16_t prop, int seat) { UseProp(prop, seat); });
    RefreshBank();
    m_bank->Open();
}

void PropsComponent::RefreshBank()
{
    if (m_bank)
        m_bank->Refresh(m_stock, m_seats);
}

void PropsComponent::CloseBank()
{
    // The window is only hidden, so the next opening reuses it.
    if (m_bank)
        m_bank->hide();
}
