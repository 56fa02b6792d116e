/*
 * Gives gtest readable printouts of Qt strings, byte arrays and geometry types in assertion
 * failure messages, in place of raw object bytes.
 */
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for Qt's strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    // Each entry is quoted and separated by ", ". An empty list prints as {}.
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << "bytes " << bytes.toHex(' ').toStdString();
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

inline void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << point.x() << ',' << point.y();
}

inline void PrintTo(const QSizeF& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}
