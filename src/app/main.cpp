#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The table window, the launch line and the connection come next; until
    // then the program only says what it is.
    std::puts("mahjong-table: the table window is not built yet");
    return 0;
}
