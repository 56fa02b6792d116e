#include "ui/toolbar_controls.h"

#include <QListWidget>

void ToolbarControls::AddSystemMessage(const QString& text)
{
    if (Sysmsg[1]->count() > 0) {
        const QString older = Sysmsg[1]->item(0)->text();
        Sysmsg[0]->clear();
        Sysmsg[0]->addItem(older);
        Sysmsg[1]->clear();
        Sysmsg[1]->addItem(text);
    } else if (Sysmsg[0]->count() > 0) {
        Sysmsg[1]->clear();
        Sysmsg[1]->addItem(text);
    } else {
        Sysmsg[0]->clear();
        Sysmsg[0]->addItem(text);
    }
}

void ToolbarControls::SetStatusLine(const QString& text)
{
    Sysmsg[0]->clear();
    Sysmsg[0]->addItem(text);
}

QString ToolbarControls::SystemLine(int index) const
{
    // An index outside 0..1, or a line with no item, gives an empty string.
    if (index < 0 || index >= static_cast<int>(Sysmsg.size()) || Sysmsg[index]->count() == 0)
        return {};
    return Sysmsg[index]->item(0)->text();
}
