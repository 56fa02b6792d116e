#pragma once

class Clock;
struct ScreenScale;
struct TableControls;

// Plays a win animation once over the table: the backdrop and the player
// share one box; the player fits the picture into it.
class WinAnimation {
public:
    // The box in design pixels.
    static constexpr int BoxLeft = 400;
    static constexpr int BoxTop = 260;
    static constexpr int BoxSize = 225;
    // Lets the first frame paint before the animation shows.
    static constexpr int ShowDelayMs = 100;

    WinAnimation(Clock& clock, TableControls& table, const ScreenScale& scale);

    // A picture that is not compiled in is a RunTimeError.
    void Play(int resourceId);

private:
    Clock& m_clock;
    TableControls& m_table;
    const ScreenScale& m_scale;
};
