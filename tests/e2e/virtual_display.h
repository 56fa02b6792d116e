#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// An X server of the test's own, so that the program gets real mouse
// clicks and keys from outside (xdotool); the screen is the design size, so
// nothing scales. Without a window manager a window stays where it is put.
class VirtualDisplay {
public:
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
        }
    }

    bool Start()
    {
        for (int number = 140; number < 240; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),
                                                   QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!m_server.waitForStarted(5000))
                return false;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            QDeadlineTimer deadline(10000);
            while (!QFile::exists(socket) && m_server.state() == QProcess::Running && !deadline.hasExpired())
                m_server.waitForFinished(50);
            if (QFile::exists(socket) && m_server.state() == QProcess::Running) {
                name = QStringLiteral(":%1").arg(number);
                return true;
            }
            m_server.waitForFinished(1000); // taken by another: try the next
        }
        return false;
    }

    // A left click at a point of the screen; false when xdotool failed.
    bool Click(QPoint at) const
    {
        return Run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    }

    bool DoubleClick(QPoint at) const
    {
        return Run({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                    QStringLiteral("80"), QStringLiteral("1")});
    }

    // Typed into the window under the pointer. Characters outside the
    // keyboard map get keys of their own first: xdotool would otherwise map
    // a spare key for each and take it back at once, and a busy program that
    // reads the map late sees the key with nothing on it.
    bool Type(const QString& text)
    {
        for (const QChar character : text) {
            if (character.unicode() >= 0x80 && !m_boundCharacters.contains(character) && !BindKey(character))
                return false;
        }
        return Run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("100"), text});
    }

    bool Key(const QString& key) const { return Run({QStringLiteral("key"), key}); }

    // Gives a window the keyboard. Without a window manager the keys go to
    // whatever window lies under the pointer, which a bubble or a popup of
    // the program may have just covered.
    bool Focus(const QString& id) const
    {
        return Run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    }

    // A top-level window on the screen: its X id and where it lies.
    struct ShownWindow {
        QString id;
        QRect place;
    };

    // The visible top-level windows of a process, on the screen.
    std::vector<QRect> WindowsOf(qint64 pid) const
    {
        std::vector<QRect> windows;
        for (const ShownWindow& window : ShownWindowsOf(pid))
            windows.push_back(window.place);
        return windows;
    }

    // The same with their ids; with a name, only the windows whose title
    // holds it.
    std::vector<ShownWindow> ShownWindowsOf(qint64 pid, const QString& name = {}) const
    {
        std::vector<ShownWindow> windows;
        QStringList search{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                           QString::number(pid)};
        // xdotool matches any one condition unless told to match all.
        if (!name.isEmpty())
            search << QStringLiteral("--all") << QStringLiteral("--name") << name;
        QString ids;
        if (!Run(search, &ids))
            return windows;
        static const QRegularExpression position(QStringLiteral("Position: (\\d+),(\\d+)"));
        static const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QString geometry;
            if (!Run({QStringLiteral("getwindowgeometry"), id.trimmed()}, &geometry))
                continue;
            const QRegularExpressionMatch at = position.match(geometry);
            const QRegularExpressionMatch extent = size.match(geometry);
            if (at.hasMatch() && extent.hasMatch())
                windows.push_back({id.trimmed(),
                                   QRect(at.captured(1).toInt(), at.captured(2).toInt(), extent.captured(1).toInt(),
                                         extent.captured(2).toInt())});
        }
        return windows;
    }

    // Whether a window has asked to be iconified. With no window manager to
    // unmap it, a minimised window stays on the screen; what tells it is
    // the iconic state its program puts in its WM_HINTS when minimising.
    bool AskedToBeIconic(const QString& id) const
    {
        QString hints;
        return RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("WM_HINTS")}, &hints)
            && hints.contains(QLatin1String("Iconic State"));
    }

    QString name;

private:
    bool Run(const QStringList& arguments, QString* output = nullptr) const
    {
        return RunTool(QStringLiteral("xdotool"), arguments, output);
    }

    bool RunTool(const QString& program, const QStringList& arguments, QString* output) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), name);
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments);
        const bool ran = tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit
            && tool.exitCode() == 0;
        if (output)
            *output = QString::fromUtf8(tool.readAllStandardOutput());
        return ran;
    }

    // Puts the character on a key the map leaves empty, for good.
    bool BindKey(QChar character)
    {
        QString keys;
        if (!RunTool(QStringLiteral("xmodmap"), {QStringLiteral("-pke")}, &keys))
            return false;
        static const QRegularExpression emptyKey(QStringLiteral("^keycode\\s+(\\d+)\\s*=\\s*$"),
                                                 QRegularExpression::MultilineOption);
        int free = 0;
        for (QRegularExpressionMatchIterator it = emptyKey.globalMatch(keys); it.hasNext();)
            free = std::max(free, it.next().captured(1).toInt());
        if (free == 0)
            return false;
        const QString keysym = QStringLiteral("U%1").arg(character.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        if (!RunTool(QStringLiteral("xmodmap"), {QStringLiteral("-e"), QStringLiteral("keycode %1 = %2").arg(free).arg(keysym)},
                     nullptr))
            return false;
        m_boundCharacters.append(character);
        return true;
    }

    QProcess m_server;
    QList<QChar> m_boundCharacters;
};
