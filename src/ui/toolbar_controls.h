#pragma once

#include <QString>

#include <array>

class PictureControl;
class QListWidget;

// The toolbar buttons, the bank and word buttons, and the two system
// message lines.
struct ToolbarControls {
    std::array<PictureControl*, 9> AnNiu{};
    std::array<QListWidget*, 2> Sysmsg{};
    PictureControl* Bank = nullptr;          // props bank button
    PictureControl* imgword1 = nullptr;
    PictureControl* imgword2 = nullptr;

    // Puts text as the newest of the two system message lines: the older line
    // moves up when both are taken.
    void AddSystemMessage(const QString& text);
    // Clears the older line and puts text there.
    void SetStatusLine(const QString& text);
    QString SystemLine(int index) const;
};
