/*
 * Bundles the references the operation display and its announcement, meld and kong helpers work
 * with. A copy of the struct refers to the same table, sound and clock objects.
 */
#pragma once

class Clock;
class HandWins;
class PictureLoader;
class ScoreNames;
class SoundPlayer;
class SpectatorTable;
struct PictureIdTables;
struct ScreenScale;
struct SeatPanels;
struct SoundState;

// What the spectator's operation display is built from.
struct SpectatorOperationParts {
    SpectatorTable& table;
    HandWins& wins;
    ScoreNames& scoreNames;
    SeatPanels& panels;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    const ScreenScale& scale;
    const SoundState& sound;
    SoundPlayer& player;
    Clock& clock;
};
