#pragma once

// What the table asks of the chat windows.
class ChatWindowSeam {
public:
    virtual ~ChatWindowSeam() = default;
    // Per-hand display reset: the chat history window is hidden.
    virtual void HideChatHistory() = 0;
};
