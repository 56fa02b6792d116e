#pragma once

#include "platform/prop_plugin.h"

#include <QString>

#include <cstdint>

// Where the props plug-in's queued items go besides the system message lines
// and the server: the chat history, the plug-in's label and the seat
// portraits' click and hover.
class PropItemTargets {
public:
    virtual ~PropItemTargets() = default;
    // Talk.Text1: the text wrapped at 44 columns, scrolled to its last line.
    virtual void AddChatHistory(const QString& text) = 0;
    // LbProp: four geometry values and five style values.
    virtual void ShowPropLabel(const QString& text, const PropPlugin::Geometry& geometry,
                               const PropPlugin::Style& style) = 0;
    // Whisper to relative seat 1..3.
    virtual void Tou_Click(int16_t seat) = 0;
    // The information popup of relative seat 0..3.
    virtual void Tou_MouseMove(int16_t seat) = 0;
};
