#pragma once

#include <Qt>

#include <cstdint>

class HiddenTileReveal;
class TurnSteps;
struct LaunchSettings;
struct TableControls;

// The player's mouse on the table: pointing at an own hand tile lifts it,
// clicking it discards it while a discard is allowed, a right click
// elsewhere passes an open offer, and after the win a click turns up a tile
// that lay hidden.
class OwnHandInput {
public:
    OwnHandInput(TurnSteps& steps, TableControls& table, const LaunchSettings& launch, HiddenTileReveal& reveal);

    void MJ_Image_MouseMove(int index);
    void MJ_Image_MouseDown(int index, Qt::MouseButton button);
    void Pic1_MouseUp(Qt::MouseButton button);
    void Pic2_MouseUp(Qt::MouseButton button);

private:
    void DiscardByHand(int index);
    void RightClickPass();
    void HideClaimButtons();

    TurnSteps& m_steps;
    TableControls& m_table;
    const LaunchSettings& m_launch;
    HiddenTileReveal& m_reveal;
};
