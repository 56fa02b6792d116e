#pragma once

#include "doubles/prop_plugin_doubles.h"
#include "doubles/seam_doubles.h"
#include "doubles/virtual_clock.h"
#include "social/prop_host_state.h"
#include "social/prop_plugin_host.h"
#include "ui/picture_control.h"
#include "ui/toolbar_controls.h"

#include <QListWidget>

#include <array>
#include <memory>

// Where the host's items and results lead: recorders noting into one journal,
// and the two system message lines.
struct OutletDoubles {
    explicit OutletDoubles(QStringList* journal = nullptr)
    {
        toolbar.Sysmsg = {&lines[0], &lines[1]};
        toolbar.Bank = &bank;
        bank.hide();
        if (journal) {
            for (Recorder* recorder : std::initializer_list<Recorder*>{&sender, &moves, &items, &screens})
                recorder->journal = journal;
        }
    }
    PropHostOutlets outlets() { return PropHostOutlets{sender, toolbar, moves, items, screens, clock, &window}; }

    QWidget window;  // the main window the plug-in is given
    PictureControl bank{&window};
    std::array<QListWidget, 2> lines;
    ToolbarControls toolbar;
    RecordingSender sender;
    RecordingTurnMoves moves;
    RecordingPropItems items;
    RecordingPropScreens screens;
    VirtualClock clock;
};

// A host with one recording component to load; the component and the
// outlets note into one journal.
struct HostWorld {
    HostWorld()
    {
        loader.component = std::make_unique<RecordingPropComponent>();
        component = loader.component.get();
        component->journal = &journal;
    }
    bool Load(bool loggedIn = true) { return host.InitPropPlugin(loggedIn, "alice", "key", 1, 0); }

    QStringList journal;
    PropHostState state;
    OnePropComponentLoader loader;
    RecordingPropComponent* component = nullptr;
    OutletDoubles doubles{&journal};
    PropPluginHost host{state, loader, doubles.outlets()};
};
