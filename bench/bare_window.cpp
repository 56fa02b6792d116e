// The least a Qt Widgets program does before the player sees it: a frameless
// 1024x768 window, ended at its first paint. The start-up benchmark measures
// the table client against it.

#include "app/first_paint_exit.h"

#include <QApplication>
#include <QWidget>

namespace {

// The table client's window on a screen larger than its design size.
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(WindowWidth, WindowHeight);
    ExitAtFirstPaint(window);
    window.show();
    return app.exec();
}
