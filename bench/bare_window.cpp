// The least a Qt Widgets program does before the player sees it: a frameless
// 1024x768 window, ended at its first paint. With --text it also draws one
// line of Chinese text in the table's face, which loads the font database
// and the CJK face as any window showing the table's texts must. The
// start-up benchmark measures the table client against both.

#include "app/first_paint_exit.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QWidget>

namespace {

// The table client's window on a screen larger than its design size.
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;
constexpr int TextPixelSize = 16;

class TextWindow : public QWidget {
public:
    TextWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(TextPixelSize);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("岚港麻将 东南西北"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool text = app.arguments().contains(QStringLiteral("--text"));
    TextWindow textWindow;
    QWidget plainWindow(nullptr, Qt::FramelessWindowHint);
    QWidget& window = text ? static_cast<QWidget&>(textWindow) : plainWindow;
    window.resize(WindowWidth, WindowHeight);
    ExitAtFirstPaint(window);
    window.show();
    return app.exec();
}
