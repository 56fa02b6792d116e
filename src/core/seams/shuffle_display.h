#pragma once

// The random seat change show, started when the player declares ready for a
// hand that changes seats.
class ShuffleDisplay {
public:
    virtual ~ShuffleDisplay() = default;
    // The four seat records lose their seat bits; ImgShuffle and LblShuffle
    // come to the front with the first caption, TimerShuffle cycles the
    // captions every 300 ms and WebBrowser2 shows the seat change page.
    virtual void StartShuffleDisplay() = 0;
};
