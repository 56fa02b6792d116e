#pragma once

#include <QObject>

class HandlerGuard;
class MainForm;
class TableKeys;
struct PropHostState;

// What the key preview reaches.
struct KeyPreviewParts {
    MainForm& form;
    const PropHostState& propHost;  // KeyPreview
    TableKeys& keys;
    HandlerGuard& guard;
};

// Keys reach the table window wherever the focus is: the window's own key
// handler first, when it previews keys (the props plug-in switches that on)
// or no control has the focus, then the handler of the control that holds
// the focus. It watches the whole application, ahead of the controls' own
// filters (the chat box sends its line on Enter after this has run).
class KeyPreviewFilter : public QObject {
public:
    explicit KeyPreviewFilter(const KeyPreviewParts& parts);
    ~KeyPreviewFilter() override;
    KeyPreviewFilter(const KeyPreviewFilter&) = delete;
    KeyPreviewFilter& operator=(const KeyPreviewFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPreviewParts m_parts;
};
