/*
 * Opens the address through QDesktopServices and logs a warning naming it when nothing opened it.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QtGlobal>

bool DesktopUrlOpener::OpenUrl(const QUrl& address)
{
    const bool opened = QDesktopServices::openUrl(address);
    if (!opened)
        qWarning("no program opened %s", qPrintable(address.toString()));
    return opened;
}
