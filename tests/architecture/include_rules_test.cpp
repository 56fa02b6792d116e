/*
 * Tests the include checker of include_rules.h in two ways: against the real source tree under
 * MJ_SOURCE_DIR, and against small hand-written trees whose expected messages are listed in full.
 * Both pass qtCoreDir's answer, worked out once from MJ_QT_CORE_INCLUDE_DIR, to
 * includeRuleViolations; an empty answer would make every Qt header that protocol includes a
 * violation. Each parameterised case carries its own name, which both PrintTo and the
 * instantiation's name generator use, so a failing case is reported by that name rather than by
 * its file texts.
 */
#include "architecture/include_rules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Kept in a function-local static, so the split and the directory probing run once for all tests.
// Empty parts from a leading, trailing or doubled separator are dropped before qtCoreHeaderDir
// sees them.
QString qtCoreDir()
{
    // The directories arrive '|'-joined; a ';' list is taken too.
    static const QString dir = qtCoreHeaderDir(
        QString::fromUtf8(MJ_QT_CORE_INCLUDE_DIR).split(QRegularExpression(u"[|;]"_s), Qt::SkipEmptyParts));
    return dir;
}

// Every C/C++ source or header below root, at any depth, with its path relative to root, as the
// checker's folder rules expect: src/protocol/frame.h arrives as protocol/frame.h.
QList<SourceFile> sourceTree(const QString& root)
{
    QList<SourceFile> files;
    const QStringList cppFiles{u"*.h"_s, u"*.hpp"_s, u"*.cpp"_s, u"*.cc"_s, u"*.cxx"_s, u"*.inl"_s, u"*.ipp"_s};
    QDirIterator it(root, cppFiles, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        files.append({QDir(root).relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll())});
    }
    // Directory iteration order is not fixed; sorting by path makes the order of the reported
    // violations, which follows the files' order, the same on every run.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

// Resolving QString but not QWidget shows the directory holds Core's headers apart from the other
// modules, which protocol's check needs in order to tell Core headers from the rest.
TEST(IncludeRules, QtCoreHeadersAreFoundApartFromTheOtherModules)
{
    const QString dir = qtCoreDir();
    ASSERT_FALSE(dir.isEmpty()) << "no QtCore header directory among " << MJ_QT_CORE_INCLUDE_DIR;
    EXPECT_TRUE(QFile::exists(dir + u"/QString"_s));
    EXPECT_FALSE(QFile::exists(dir + u"/QWidget"_s));
}

TEST(IncludeRules, SourceTreeKeepsTheArrows)
{
    const QList<SourceFile> files = sourceTree(QString::fromUtf8(MJ_SOURCE_DIR));
    // Only these six folders are required here; the subsystem folders may be absent without
    // failing this check.
    QSet<QString> folders;
    for (const auto& file : files)
        folders.insert(file.path.section(u'/', 0, 0));
    // An empty or misplaced tree would pass vacuously.
    for (const auto& folder : {u"protocol"_s, u"platform"_s, u"ui"_s, u"core"_s, u"dispatch"_s, u"app"_s})
        ASSERT_TRUE(folders.contains(folder)) << "no " << folder.toStdString() << "/ under " << MJ_SOURCE_DIR;

    // On failure each violation becomes its own line of the message, after the count.
    const QStringList violations = includeRuleViolations(files, qtCoreDir());
    EXPECT_TRUE(violations.isEmpty()) << violations.size() << " violation(s) of the arrows:\n"
                                      << violations.join(u'\n').toStdString();
}

// One hand-written tree and the exact messages it must yield; name becomes the test's suffix, so
// it must be a plain identifier and unique among the cases.
struct RuleCase {
    const char* name;
    // Paths as below src/ with '/' separators; the line in each message is counted from 1 within
    // the file's text.
    QList<SourceFile> files;
    // In the checker's order: by file, then by line within the file, with the messages about units
    // including each other after all the others.
    QStringList violations;
};

// googletest calls this to print a parameter, so failure output names the case instead of dumping
// its file texts.
void PrintTo(const RuleCase& rule, std::ostream* out)
{
    *out << rule.name;
}

class IncludeRulesCase : public testing::TestWithParam<RuleCase> {};

// A mutual-include message appears once per pair, listing the pair's names in sorted order and
// quoting the first include found in each direction. In AnigifAndUiStayBelowCore, for example,
// ui/y.cpp's first include of anigif is quoted, even though the anigif-to-ui include is itself a
// broken arrow. Seams are units of their own. In SeamsOfTwoSubsystemsMustNotIncludeEachOther,
// table/a.cpp and social/b.cpp join table to social/seams and social to table/seams, so no cycle
// is reported for them. Only the two seam headers that include each other are reported, although
// each of those includes is allowed alone.
TEST_P(IncludeRulesCase, ReportsExactlyTheBrokenArrows)
{
    EXPECT_EQ(includeRuleViolations(GetParam().files, qtCoreDir()), GetParam().violations);
}

// In IncludesInCommentsAndStringsDoNotCount only app/e.h and app/g.h count. A block comment before
// # leaves the line's start open, but other code before # does not. The raw string opened by R"x(
// ends only at )x", not at the )" inside it. The digit separator in 1'000 and the quote inside '"'
// open no string, and a trailing // comment hides the path it names. include_next is not include,
// because an identifier character follows. Relative paths resolve from the including file's
// folder; a path with no '/' or without a ruled first part, as ../outside.h, goes unchecked.
const RuleCase Cases[] = {
    {"ProtocolTakesOnlyQtCore",
     {{u"protocol/frame.h"_s,
       u"#pragma once\n#include <QWidget>\n#include <QtWidgets/QLabel>\n#include <QTcpSocket>\n#include <qwidget.h>\n"
       "#include <QtCore/../QtWidgets/QLabel>\n"
       "#include <QString>\n#include <QtCore/QByteArray>\n#include <QtEndian>\n#include <QtCore>\n#include <qglobal.h>\n"
       "#include <vector>\n#include <cstdint>\n"_s}},
     {u"protocol/frame.h:2 includes <QWidget>: protocol may include only Qt Core headers"_s,
      u"protocol/frame.h:3 includes <QtWidgets/QLabel>: protocol may include only Qt Core headers"_s,
      u"protocol/frame.h:4 includes <QTcpSocket>: protocol may include only Qt Core headers"_s,
      u"protocol/frame.h:5 includes <qwidget.h>: protocol may include only Qt Core headers"_s,
      u"protocol/frame.h:6 includes <QtCore/../QtWidgets/QLabel>: protocol may include only Qt Core headers"_s}},
    {"SharedPrecompiledHeaderIsHeldToProtocol",
     {{u"precompiled.h"_s, u"#include <QString>\n#include <QWidget>\n"_s}},
     {u"precompiled.h:2 includes <QWidget>: protocol may include only Qt Core headers"_s}},
    {"OtherFoldersTakeAnyQtModule",
     {{u"platform/notice.cpp"_s, u"#include <QMessageBox>\n#include <QTcpSocket>\n"_s},
      {u"core/x.cpp"_s, u"#include <QWidget>\n"_s}},
     {}},
    {"ProtocolAndPlatformStandAlone",
     {{u"protocol/x.cpp"_s, u"#include \"protocol/frame.h\"\n#include \"platform/clock.h\"\n"_s},
      {u"platform/x.cpp"_s, u"#include \"platform/clock.h\"\n#include \"protocol/frame.h\"\n"_s}},
     {u"protocol/x.cpp:2 includes platform/clock.h: protocol may not include platform"_s,
      u"platform/x.cpp:2 includes protocol/frame.h: platform may not include protocol"_s,
      u"platform and protocol include each other (platform/x.cpp:2 includes protocol/frame.h; "
      "protocol/x.cpp:2 includes platform/clock.h)"_s}},
    {"AnigifAndUiStayBelowCore",
     {{u"anigif/x.cpp"_s, u"#include \"platform/clock.h\"\n#include \"ui/fonts.h\"\n"_s},
      {u"ui/y.cpp"_s,
       u"#include \"anigif/uc_ani_gif.h\"\n#include \"protocol/frame.h\"\n#include \"platform/timer.h\"\n"
       "#include \"core/x.h\"\n"_s}},
     {u"anigif/x.cpp:2 includes ui/fonts.h: anigif may not include ui"_s,
      u"ui/y.cpp:4 includes core/x.h: ui may not include core"_s,
      u"anigif and ui include each other (anigif/x.cpp:2 includes ui/fonts.h; ui/y.cpp:1 includes anigif/uc_ani_gif.h)"_s}},
    {"CoreStaysBelowTheSubsystems",
     {{u"core/frame_transport.cpp"_s,
       u"#include \"core/seams/table_seam.h\"\n#include \"ui/main_form.h\"\n#include \"anigif/uc_ani_gif.h\"\n"
       "#include \"table/seat_record.h\"\n#include \"social/seams/prop_host_seam.h\"\n#include \"dispatch/dispatcher.h\"\n"_s},
      {u"core/seams/table_seam.h"_s, u"#include \"protocol/frame.h\"\n#include \"video/video_state.h\"\n"_s}},
     {u"core/frame_transport.cpp:4 includes table/seat_record.h: core may not include table"_s,
      u"core/frame_transport.cpp:5 includes social/seams/prop_host_seam.h: core may not include social"_s,
      u"core/frame_transport.cpp:6 includes dispatch/dispatcher.h: core may not include dispatch"_s,
      u"core/seams/table_seam.h:2 includes video/video_state.h: core may not include video"_s}},
    {"SubsystemsMeetOnlyThroughSeams",
     {{u"table/hand.cpp"_s,
       u"#include \"table/seat_record.h\"\n#include \"core/main_tick.h\"\n#include \"anigif/uc_ani_gif.h\"\n"
       "#include \"social/seams/x.h\"\n#include \"social/chat.h\"\n#include \"play/seams/mover.h\"\n"
       "#include \"play/auto_player.h\"\n#include \"dispatch/dispatcher.h\"\n"_s}},
     {u"table/hand.cpp:5 includes social/chat.h: table may include only social/seams/, not the rest of social"_s,
      u"table/hand.cpp:7 includes play/auto_player.h: table may include only play/seams/, not the rest of play"_s,
      u"table/hand.cpp:8 includes dispatch/dispatcher.h: table may not include dispatch"_s}},
    {"SeamsDragInNoMoreThanTheirFolder",
     {{u"table/seams/z.h"_s,
       u"#include \"social/seams/y.h\"\n#include \"table/seat_record.h\"\n#include \"dispatch/x.h\"\n"
       "#include \"video/seat_video.h\"\n"_s}},
     {u"table/seams/z.h:2 includes table/seat_record.h: a seam header may not drag in the rest of its folder"_s,
      u"table/seams/z.h:3 includes dispatch/x.h: table may not include dispatch"_s,
      u"table/seams/z.h:4 includes video/seat_video.h: table may include only video/seams/, not the rest of video"_s}},
    {"SeamsOfTwoSubsystemsMustNotIncludeEachOther",
     {{u"social/seams/y.h"_s, u"#include \"table/seams/z.h\"\n"_s},
      {u"table/seams/z.h"_s, u"#include \"core/x.h\"\n#include \"social/seams/y.h\"\n"_s},
      {u"table/a.cpp"_s, u"#include \"social/seams/y.h\"\n"_s},
      {u"social/b.cpp"_s, u"#include \"table/seams/z.h\"\n"_s}},
     {u"social/seams and table/seams include each other (social/seams/y.h:1 includes table/seams/z.h; "
      "table/seams/z.h:2 includes social/seams/y.h)"_s}},
    {"DispatchTakesAllButApp",
     {{u"dispatch/dispatcher.cpp"_s,
       u"#include \"table/seat_record.h\"\n#include \"social/chat.h\"\n#include \"spectator/view.h\"\n"
       "#include \"core/main_tick.h\"\n#include \"app/table_client.h\"\n"_s}},
     {u"dispatch/dispatcher.cpp:5 includes app/table_client.h: dispatch may not include app"_s}},
    {"NothingIncludesApp",
     {{u"app/table_client.cpp"_s,
       u"#include \"app/client_state.h\"\n#include \"dispatch/dispatcher.h\"\n#include \"video/seat_video.h\"\n"_s},
      {u"core/start_up.cpp"_s, u"#include \"app/client_state.h\"\n"_s},
      {u"video/seams/own_camera.h"_s, u"#include \"app/x.h\"\n"_s},
      {u"protocol/tiles.cpp"_s, u"#include \"app/x.h\"\n"_s}},
     {u"core/start_up.cpp:1 includes app/client_state.h: core may not include app"_s,
      u"video/seams/own_camera.h:1 includes app/x.h: video may not include app"_s,
      u"protocol/tiles.cpp:1 includes app/x.h: protocol may not include app"_s}},
    {"IncludesInCommentsAndStringsDoNotCount",
     {{u"core/x.cpp"_s,
       u"// #include \"app/a.h\"\n"
       "/* old:\n#include \"app/b.h\"\n*/\n"
       "const char* s = \"#include \\\"app/c.h\\\"\"; // \"\n"
       "const char* r = R\"x(\n#include \"app/d.h\"\n)\";\n)x\";\n"
       "const int n = 1'000; char q = '\"';\n"
       "/* a */ #include \"app/e.h\"\n"
       "int k; #include \"app/f.h\"\n"
       "#include \"app/g.h\" // \"app/h.h\"\n"_s}},
     {u"core/x.cpp:11 includes app/e.h: core may not include app"_s,
      u"core/x.cpp:13 includes app/g.h: core may not include app"_s}},
    {"DirectivesWithBlanksCount",
     {{u"protocol/x.h"_s, u"  #  include \"ui/a.h\"\n#\tinclude<QWidget>\n#include_next \"ui/b.h\"\n"_s}},
     {u"protocol/x.h:1 includes ui/a.h: protocol may not include ui"_s,
      u"protocol/x.h:2 includes <QWidget>: protocol may include only Qt Core headers"_s}},
    {"RelativeIncludesAreResolved",
     {{u"core/x.cpp"_s,
       u"#include \"../table/seat_record.h\"\n#include \"./y.h\"\n#include \"../core/z.h\"\n#include \"local.h\"\n"
       "#include \"gtest/gtest.h\"\n#include \"../../outside.h\"\n"_s}},
     {u"core/x.cpp:1 includes table/seat_record.h: core may not include table"_s}},
    {"UnknownFolderNeedsARow",
     {{u"game/x.cpp"_s, u"#include \"app/x.h\"\n"_s}},
     {u"game/x.cpp: game has no row in the include rules"_s}},
};

// Each instantiated test is named after its case's name field, as in
// Rules/IncludeRulesCase.ReportsExactlyTheBrokenArrows/NothingIncludesApp, so the names must stay
// unique.
INSTANTIATE_TEST_SUITE_P(Rules, IncludeRulesCase, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
