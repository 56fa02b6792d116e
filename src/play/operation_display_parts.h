/*
 * Bundles, as references, every object the seat operation display and the meld layout are built
 * from. The bundle owns none of them, so each must outlive every use of it.
 */
#pragma once

class OneTileKongs;
class OwnMelds;
class PictureLoader;
class SeatMelds;
class Showdown;
class SoundPlayer;
class WinDisplay;
struct PictureIdTables;
struct PlayState;
struct ScreenScale;
struct SeatPanels;
struct SoundState;
struct TickState;

// What the seat operation display and the meld layout are built from.
struct OperationDisplayParts {
    SeatMelds& seats;
    TickState& tick;
    const PlayState& play;
    SeatPanels& panels;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    const ScreenScale& scale;
    const SoundState& sound;
    SoundPlayer& player;
    OwnMelds& ownMelds;
    OneTileKongs& oneTileKongs;
    WinDisplay& wins;
    Showdown& showdown;
};
