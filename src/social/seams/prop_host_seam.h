#pragma once

// What the table asks of the props plug-in host.
class PropHostSeam {
public:
    virtual ~PropHostSeam() = default;
    // Start-up layout: the plug-in's score screen has not been shown.
    virtual void ResetPropScore() = 0;
    // Per-hand display reset: the score and chest screens start afresh.
    virtual void ResetPropHandFlags() = 0;
};
