/*
 * These tests check QtPropPluginLoader. It looks for plugin/tools/libPropDll.so under a program
 * folder and makes a component from it, or returns an empty handle. Each test builds its program
 * folder in a QTemporaryDir, with the real library, another kind of Qt plug-in, a non-library file
 * or a test plug-in whose constructor throws. NoteWarning gathers the Qt warnings logged during
 * one creation, so a test can check that exactly one warning says why nothing was made. The last
 * test checks that releasing a handle deletes the component while the library stays loaded.
 */
#include "platform/qt_prop_plugin_loader.h"
#include "plugin_world.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPluginLoader>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

QString BuiltLibrary()
{
    // The fixed path under the program folder that the loader's LibraryPath is expected to give.
    return QDir(QStringLiteral(MJ_PROGRAM_DIR)).filePath(QStringLiteral("plugin/tools/libPropDll.so"));
}

QString LibraryIn(const QTemporaryDir& folder)
{
    return QDir(folder.path()).filePath(QStringLiteral("plugin/tools/libPropDll.so"));
}

// A program folder with a copy of this library as its plug-in library.
bool CopyLibrary(const QTemporaryDir& folder, const QString& library)
{
    // mkpath comes first because QFile::copy does not create missing folders.
    return QDir(folder.path()).mkpath(QStringLiteral("plugin/tools")) && QFile::copy(library, LibraryIn(folder));
}

// A global, since qInstallMessageHandler takes a plain function with no context to carry a list.
QStringList g_warnings;

void NoteWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only warnings are kept, so other log output cannot upset the count of one.
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

} // namespace

TEST(QtPropPluginLoader, LoadsTheLibraryFromThePluginFolderBesideTheProgram)
{
    QtPropPluginLoader loader{QStringLiteral(MJ_PROGRAM_DIR)};
    EXPECT_EQ(loader.LibraryPath(), BuiltLibrary());
    PropPluginHandle plugin = loader.CreatePropPlugin();
    ASSERT_TRUE(plugin);
    EXPECT_FALSE(plugin->ShowCbVideo(1, true, 0));
}

TEST(QtPropPluginLoader, LoadsACopyInAnotherProgramFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(CopyLibrary(folder, BuiltLibrary()));
    QtPropPluginLoader loader{folder.path()};
    EXPECT_TRUE(loader.CreatePropPlugin());
}

TEST(QtPropPluginLoader, AProgramFolderWithoutTheLibraryGivesNoPlugin)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("plugin/tools")));
    QtPropPluginLoader loader{folder.path()};
    EXPECT_FALSE(loader.CreatePropPlugin());
    // A second attempt fails the same way, so a failed load leaves nothing behind that would
    // change the next call.
    EXPECT_FALSE(loader.CreatePropPlugin());
}

TEST(QtPropPluginLoader, ALibraryThatIsNoPropsPluginGivesNoPluginAndSaysWhy)
{
    QTemporaryDir garbage;
    ASSERT_TRUE(QDir(garbage.path()).mkpath(QStringLiteral("plugin/tools")));
    QFile file(LibraryIn(garbage));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("this is no shared library") > 0);
    file.close();
    QTemporaryDir other;
    // MJ_OTHER_PLUGIN is a Qt plug-in that declares a different interface id, so it loads as a
    // library but is no props plug-in.
    ASSERT_TRUE(CopyLibrary(other, QStringLiteral(MJ_OTHER_PLUGIN)));

    const struct {
        const QTemporaryDir& folder;
        QString warning;
    } cases[] = {
        {garbage, QStringLiteral("props plug-in not loaded:")},
        {other, QStringLiteral("props plug-in %1 is no props plug-in:").arg(LibraryIn(other))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning.toStdString());
        QtPropPluginLoader loader{c.folder.path()};
        g_warnings.clear();
        // The handler is installed only around the creation and restored before any assertion, so
        // an early ASSERT cannot leave it in place.
        const QtMessageHandler previous = qInstallMessageHandler(NoteWarning);
        PropPluginHandle plugin = loader.CreatePropPlugin();
        qInstallMessageHandler(previous);
        EXPECT_FALSE(plugin);
        ASSERT_EQ(g_warnings.size(), 1);
        // The warning for the garbage file is checked only by prefix, since the rest is the
        // library loader's own message.
        EXPECT_TRUE(g_warnings[0].startsWith(c.warning)) << g_warnings[0].toStdString();
        EXPECT_TRUE(g_warnings[0].contains(QStringLiteral("libPropDll.so"))) << g_warnings[0].toStdString();
    }
}

// A component that throws as it is made, whatever it throws, is no plug-in;
// once it no longer throws, the next creation makes it.
TEST(QtPropPluginLoader, AComponentThrowingAsItIsMadeGivesNoPlugin)
{
    QTemporaryDir folder;
    ASSERT_TRUE(CopyLibrary(folder, QStringLiteral(MJ_HOSTILE_PROP_PLUGIN_LIBRARY)));
    QtPropPluginLoader loader{folder.path()};
    // The plug-in reads this variable in its constructor. It is unset right after creation, so the
    // call at the end gets a constructor that does not throw.
    qputenv("MJ_HOSTILE_PROPS", "throw:constructor");
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(NoteWarning);
    PropPluginHandle plugin = loader.CreatePropPlugin();
    qInstallMessageHandler(previous);
    qunsetenv("MJ_HOSTILE_PROPS");
    EXPECT_FALSE(plugin);
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(g_warnings[0].contains(QStringLiteral("failed as it was made"))) << g_warnings[0].toStdString();
    // The same loader succeeds now, so the earlier failure was not remembered.
    EXPECT_TRUE(loader.CreatePropPlugin());
}

// The client drops a refused or failing plug-in and makes it again at the
// next seating: that must be a new component, with the library still there.
TEST_F(PluginWorld, ARecreatedPluginIsANewComponentAndTheLibraryStaysLoaded)
{
    StartAtFullTable();
    plugin->SetKeyDown(113);
    ASSERT_EQ(plugin->CheckSendBuff(), 1);
    // QPointer becomes null when the QObject is deleted, which lets the test see the deletion
    // after the reset.
    const QPointer<QObject> first(dynamic_cast<QObject*>(plugin.get()));
    ASSERT_TRUE(first);

    plugin.reset();
    EXPECT_FALSE(first) << "the release deletes the component";
    EXPECT_TRUE(QPluginLoader(BuiltLibrary()).isLoaded());

    plugin = loader.CreatePropPlugin();
    ASSERT_TRUE(plugin);
    EXPECT_TRUE(dynamic_cast<QObject*>(plugin.get()));
    // The old component had one item waiting, and the new one starts with none.
    EXPECT_EQ(plugin->CheckSendBuff(), 0) << "the new component starts empty";
    // A new component needs Initdll and seating again; seats 0 and 1 are enough for F2 (113).
    Start();
    Seat(0, 2, QStringLiteral("张三"));
    Seat(1, 4, QStringLiteral("李四"));
    plugin->SetKeyDown(113);
    EXPECT_EQ(plugin->CheckSendBuff(), 1);
}
