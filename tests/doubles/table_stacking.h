#pragma once

#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLineEdit>
#include <QListWidget>
#include <QObject>

// The stacking of the controls lying on the table picture, 0 at the back.
// The chat box and the system message lines always lie in front of every
// other control but a web panel shown: "in front" is the place right under
// them.
inline int FrontOfTheTable(const MainForm& form)
{
    const QObjectList& controls = form.table.Pic1->children();
    for (qsizetype depth = controls.size() - 1; depth >= 0; --depth) {
        const QObject* control = controls[depth];
        const bool shownPanel = (control == form.chat.WebBrowser1 || control == form.chat.WebBrowser2)
                                && !static_cast<const QWidget*>(control)->isHidden();
        if (control != form.chat.Chat && control != form.toolbar.Sysmsg[0] && control != form.toolbar.Sysmsg[1]
            && !shownPanel)
            return static_cast<int>(depth);
    }
    return -1;
}
