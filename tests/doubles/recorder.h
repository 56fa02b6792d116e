#pragma once

#include "doubles/qt_printers.h"

#include <QString>
#include <QStringList>

// A double that notes its calls, in order, into a journal; the doubles of one
// test share one journal to check the order of effects across them.
class Recorder {
public:
    void note(const QString& entry) const { journal->append(entry); }

    QStringList ownJournal;
    QStringList* journal = &ownJournal;
};
