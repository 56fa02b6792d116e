#pragma once

// The random seat change show.
class ShuffleDisplay {
public:
    virtual ~ShuffleDisplay() = default;
    // The player declares ready for a hand that changes seats: the four seat
    // records lose their seat bits, then the show starts.
    virtual void StartShuffleDisplay() = 0;
    // ImgShuffle and LblShuffle come to the front with the first caption,
    // TimerShuffle cycles the captions every 300 ms and WebBrowser2 shows the
    // seat change page.
    virtual void StartShuffleShow() = 0;
};
