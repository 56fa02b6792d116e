/*
 * Shows a notice in a modal QMessageBox.
 */
#include "platform/notice.h"

#include <QMessageBox>

void MessageBoxNotice::ShowNotice(const QString& text, const QString& title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}
