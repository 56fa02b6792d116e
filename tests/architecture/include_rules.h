#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One file of src/: its path below src/ ('/'-separated) and its text.
struct SourceFile {
    QString path;
    QString text;
};

// The directory holding Qt Core's own headers (QString, qglobal.h, ...),
// picked from the include directories CMake reports for Qt Core; empty if
// none of them holds it.
QString qtCoreHeaderDir(const QStringList& includeDirs);

// Every include line of `files` that goes against the dependency arrows, and
// every pair of folders that include each other, as messages such as
// "core/frame_transport.cpp:12 includes table/seat_record.h: core may not
// include table". Empty when the arrows hold.
QStringList includeRuleViolations(const QList<SourceFile>& files, const QString& qtCoreDir);
