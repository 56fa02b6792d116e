/*
 * Wires the table units over one TableWorld: tile images, layout and display first, then services
 * built on layout and display, then the start-of-hand animation and tile flow built on the tile
 * images. Each unit takes references into the world's form and state instead of owning them, so a
 * test reads every effect straight from world. Members are initialized in declaration order, so
 * world and pictures must stay above every unit that binds to them.
 */
#pragma once

#include "doubles/table_world.h"
#include "table/table_display.h"
#include "table/table_layout.h"
#include "table/table_services.h"
#include "table/table_start_of_hand.h"
#include "table/table_tile_flow.h"
#include "table/tile_images.h"

// The table's units wired as the composition root wires them, over a test
// world: its recorders stand in for the props host and seat video. The
// pictures come from the world's recording loader unless a test brings its
// own (the screenshots draw the real ones).
struct TableUnits {
    // A null loader selects the world's recording loader. A given loader is kept by reference
    // only, so it must outlive the units.
    explicit TableUnits(float scale = 1.0f, PictureLoader* loader = nullptr)
        : world(scale)
        , pictures(loader ? *loader : world.pictures)
    {
    }

    TableWorld world;
    // Bound once in the constructor; tiles, layout and startOfHand all draw from this same loader.
    PictureLoader& pictures;
    TileImages tiles{world.form.table, pictures, world.state.pictureIds};
    TableLayout layout{world.form,     world.state.session, world.state.scale, pictures, world.state.pictureIds,
                       world.propHost, world.seatVideo};
    TableDisplay display{world.form,         world.state.table, world.state.tick,   world.state.link,
                         world.state.session, world.state.scale, world.state.launch, world.propHost,
                         world.chatWindow};
    // This is the TableSeam the services tests drive; it holds layout and display, so it must be
    // declared after both.
    TableServices services{world.state.table, world.state.link, world.state.session, layout, display,
                           world.handResults};
    // Shares the tile images, clock and sound player with tileFlow, so both animate the same tile
    // pictures on one clock.
    TableStartOfHand startOfHand{StartOfHandAnimationParts{.clock = world.clock,
                                                           .table = world.form.table,
                                                           .state = world.state.table,
                                                           .tiles = tiles,
                                                           .pictures = pictures,
                                                           .pictureIds = world.state.pictureIds,
                                                           .scale = world.state.scale,
                                                           .sound = world.state.sound,
                                                           .player = world.soundPlayer,
                                                           .lobby = world.lobby},
                                 world.form.seats, world.boardSeats};
    TableTileFlow tileFlow{TileFlowParts{.clock = world.clock,
                                         .table = world.form.table,
                                         .state = world.state.table,
                                         .tick = world.state.tick,
                                         .tiles = tiles,
                                         .scale = world.state.scale,
                                         .sound = world.state.sound,
                                         .player = world.soundPlayer}};
};
