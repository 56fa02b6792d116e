/*
 * Connects the table's mouse signals to the play handlers once, at construction. Each lambda runs
 * its call through HandlerGuard::RunHandler and holds the guard and the handlers by reference, so
 * they must outlive this object. With this object as the connection context, Qt drops the
 * connections when it is destroyed.
 */
#include "play/play_events.h"

#include "play/claim_buttons.h"
#include "play/kong_choices.h"
#include "play/own_hand_input.h"
#include "play/pao_choice.h"
#include "platform/handler_guard.h"
#include "ui/claim_controls.h"
#include "ui/picture_control.h"
#include "ui/table_controls.h"

#include <array>

namespace {

// The pointer is followed without a button held, and the control's mouse
// events stay its own instead of reaching the table under it.
void TakeMouse(PictureControl& control)
{
    control.setMouseTracking(true);
    control.setAttribute(Qt::WA_NoMousePropagation);
}

// Each control of the group calls the handler with its index.
template <std::size_t N, typename Handler>
void ConnectClicks(PlayEvents& events, HandlerGuard& guard, const std::array<PictureControl*, N>& controls,
                   Handler handler)
{
    // i is captured by value, so each control reports its own index.
    for (int i = 0; i < static_cast<int>(N); ++i) {
        PictureControl& control = *controls[i];
        // A right click on a button is no right click on the table.
        control.setAttribute(Qt::WA_NoMousePropagation);
        QObject::connect(&control, &PictureControl::clicked, &events,
                         [&guard, handler, i] { guard.RunHandler([&] { handler(i); }); });
    }
}

} // namespace

PlayEvents::PlayEvents(HandlerGuard& guard, TableControls& table, ClaimControls& claims, OwnHandInput& input,
                       PaoChoice& pao, ClaimButtons& buttons, KongChoices& kongs)
{
    // Claim buttons, chow choices and kong choices, in that order.
    ConnectClicks(*this, guard, claims.Operation, [&buttons](int i) { buttons.Operation_Click(i); });
    ConnectClicks(*this, guard, claims.Chi, [&buttons](int i) { buttons.Chi_Click(i); });
    ConnectClicks(*this, guard, claims.Gang, [&kongs](int i) { kongs.Gang_Click(i); });
    // Every tile control lifts on moves and hands over its button on presses.
    for (int i = 0; i < TableControls::TileCount; ++i) {
        PictureControl& tile = *table.MJ_Image[i];
        TakeMouse(tile);
        connect(&tile, &PictureControl::mouseMoved, this,
                [&guard, &input, i] { guard.RunHandler([&] { input.MJ_Image_MouseMove(i); }); });
        connect(&tile, &PictureControl::mousePressed, this, [&guard, &input, i](Qt::MouseButton button) {
            guard.RunHandler([&] { input.MJ_Image_MouseDown(i, button); });
        });
    }
    // Without tracking, Qt delivers moves only while a button is held, so moves over the table
    // would not reach PaoChoice.
    table.Pic1->setMouseTracking(true);
    connect(table.Pic1, &PictureControl::mouseReleased, this, [&guard, &input](Qt::MouseButton button) {
        guard.RunHandler([&] { input.Pic1_MouseUp(button); });
    });
    connect(table.Pic1, &PictureControl::mouseMoved, this,
            [&guard, &pao] { guard.RunHandler([&] { pao.Pic1_MouseMove(); }); });
    // The second picture only passes, on release.
    connect(table.Pic2, &PictureControl::mouseReleased, this, [&guard, &input](Qt::MouseButton button) {
        guard.RunHandler([&] { input.Pic2_MouseUp(button); });
    });
    for (int i = 0; i < static_cast<int>(claims.img_pao.size()); ++i) {
        PictureControl& button = *claims.img_pao[i];
        // Tracking lets the hover picture show without a press.
        TakeMouse(button);
        connect(&button, &PictureControl::clicked, this,
                [&guard, &pao, i] { guard.RunHandler([&] { pao.img_pao_Click(static_cast<int16_t>(i)); }); });
        connect(&button, &PictureControl::mouseMoved, this,
                [&guard, &pao, i] { guard.RunHandler([&] { pao.img_pao_MouseMove(i); }); });
    }
}
