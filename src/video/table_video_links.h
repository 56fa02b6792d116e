#pragma once

// The peer video links of the other three players at the table.
class TableVideoLinks {
public:
    virtual ~TableVideoLinks() = default;
    // Once per table: matches the other players to the peer slots by user
    // name and connects the free ones.
    virtual void ConnectTableVideo() = 0;
};
