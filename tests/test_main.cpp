#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Widget tests need an application object; tests run on the offscreen
// platform. Each test program gets a temporary folder of its own, so that
// window names and lock files of parallel runs never meet.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    if (temporary.isValid())
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
