#pragma once

class FrameSender;
class TableSeam;
class Timer;

// Every 5 seconds while its timer runs: a keep-alive frame from the own seat.
class KeepAlive {
public:
    KeepAlive(Timer& TimerKeepAlive, FrameSender& sender, const TableSeam& table);

    void TimerKeepAlive_Timer();

private:
    FrameSender& m_sender;
    const TableSeam& m_table;
};
