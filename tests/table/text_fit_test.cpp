/*
 * Checks, on a table laid out as start-up lays it out, that text controls show their glyphs whole
 * and at the expected pixel size, and that Chinese text is drawn in simplified-form faces under
 * any locale. The ink a control shows is found by diffing grabs taken without and with the text,
 * then compared with the ink of the same text painted freely in the font the control draws with;
 * equal extents mean nothing was clipped. The locale test reruns this executable's face test in
 * child processes under other locales.
 */
#include "table_units.h"
#include "ui/glyph_item_delegate.h"
#include "ui/glyph_label.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Rows and columns of a picture that hold ink.
struct Ink {
    // -1 means no ink yet; empty() checks top alone because add sets all four bounds together.
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;

    bool empty() const { return top < 0; }
    int rows() const { return empty() ? 0 : bottom - top + 1; }
    int columns() const { return empty() ? 0 : right - left + 1; }
    void add(int x, int y)
    {
        // The first pixel seeds all four bounds. For example, add(3,5) then add(1,9) gives left 1,
        // right 3, top 5, bottom 9, so 5 rows and 3 columns.
        if (empty()) {
            top = bottom = y;
            left = right = x;
            return;
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
};

// Ink is every pixel the text changed against the same control without it.
Ink InkBetween(const QImage& blank, const QImage& written)
{
    Ink ink;
    // Both images are grabs of the same control, so they share a size and every pixel of written
    // has a counterpart in blank.
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            if (written.pixel(x, y) != blank.pixel(x, y))
                ink.add(x, y);
    return ink;
}

// The whole ink of the text in that font, drawn with room all round.
Ink TrueInk(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    // A 40 px margin on every side catches glyph overhangs that reach past the advance width or
    // the line height.
    constexpr int Room = 40;
    QImage image(metrics.horizontalAdvance(text) + 2 * Room, metrics.height() + 2 * Room,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The baseline at Room plus ascent puts the top of the line box Room pixels down.
    painter.drawText(QPoint(Room, Room + metrics.ascent()), text);
    painter.end();
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                ink.add(x, y);
    return ink;
}

QImage Grab(QWidget& control)
{
    // Both grabs are converted to one format, so comparing pixels compares colours and not storage
    // formats.
    return control.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The table laid out as start-up lays it out, on the screen of that scale.
class LaidOutTable {
public:
    explicit LaidOutTable(float scale)
        : units(scale)
    {
        MainForm& form = units.world.form;
        // A scale below 1 selects the 800x600 screen, otherwise 1024x768; the form and Pic1 both
        // cover it.
        const QSize screen = scale < 1 ? QSize(800, 600) : QSize(1024, 768);
        form.setGeometry(0, 0, screen.width(), screen.height());
        form.table.Pic1->setGeometry(0, 0, screen.width(), screen.height());
        // On the small screen the system message lines get an 8-point font before any layout runs.
        if (scale < 1) {
            for (QListWidget* line : form.toolbar.Sysmsg) {
                QFont font = line->font();
                font.setPointSize(8);
                line->setFont(font);
            }
        }
        units.layout.LayoutPlayerPanels();
        // The camera is switched on before LayoutPlayArea, so the play area is laid out with the
        // seat video camera on.
        units.world.seatVideo.cameraOn = true;
        units.layout.LayoutPlayArea();
        form.show();
    }

    TableUnits units;
};

struct TextCase {
    const char* control;
    std::function<QWidget*(MainForm&)> find;
    const char* text;
    float scale;
    int pixelSize; // of the font the text is drawn in
    // The picture the text is written on, which its ink must not leave.
    std::function<QWidget*(MainForm&)> picture = nullptr;
};

QLabel* LevelOf(MainForm& form, int seat) { return form.seats.Level[seat]; }

// A list gets one item, or none for empty text, so the blank grab shows no item at all. A label
// just gets its text, and other controls are left unchanged.
void PutText(QWidget& control, const QString& text)
{
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        list->clear();
        if (!text.isEmpty())
            list->addItem(text);
    } else if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    }
}

// The font the control draws its text in: its own, or a smaller one where
// its glyphs would not fit.
QFont DrawnFont(QWidget& control)
{
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        const auto* delegate = qobject_cast<GlyphItemDelegate*>(list->itemDelegate());
        // The font comes from the first row, the single item PutText adds, because a
        // GlyphItemDelegate may pick a smaller font per item.
        return delegate ? delegate->drawnFont(list->model()->index(0, 0)) : list->font();
    }
    if (auto* label = qobject_cast<GlyphLabel*>(&control))
        return label->drawnFont();
    return control.font();
}

class TextFit : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextFit, GlyphsStandWholeInsideTheirBox)
{
    const TextCase& c = GetParam();
    SCOPED_TRACE(std::string(c.control) + (c.scale < 1 ? " on the small screen" : " on the large screen"));
    LaidOutTable table(c.scale);
    QWidget& control = *c.find(table.units.world.form);
    control.show();
    const QString text = QString::fromUtf8(c.text);

    // The blank grab comes first, so the only pixels that differ are the text's own.
    PutText(control, QString());
    const QImage blank = Grab(control);
    PutText(control, text);
    const QImage written = Grab(control);
    ASSERT_EQ(written.size(), control.size());

    const Ink shown = InkBetween(blank, written);
    const Ink whole = TrueInk(DrawnFont(control), text);
    ASSERT_FALSE(whole.empty());
    // Shown ink with the same row and column count as the free ink is uncut; clipping on any side
    // would shrink it.
    EXPECT_EQ(shown.rows(), whole.rows());
    EXPECT_EQ(shown.columns(), whole.columns());
    // A glyph on the first or last row or column may have lost ink beyond it.
    EXPECT_GT(shown.top, 0);
    EXPECT_LT(shown.bottom, control.height() - 1);
    EXPECT_LT(shown.right, control.width() - 1);
    // Confirms the font actually drawn, for example Number at 24 px on the large screen and 16 px
    // on the small one.
    EXPECT_EQ(QFontInfo(DrawnFont(control)).pixelSize(), c.pixelSize);
    if (c.picture) {
        const QWidget& picture = *c.picture(table.units.world.form);
        // The ink box is moved by the control's position into its parent's coordinates and must
        // lie within the picture's geometry.
        const QRect ink = QRect(QPoint(shown.left, shown.top), QPoint(shown.right, shown.bottom))
                              .translated(control.pos());
        const QRect on = picture.geometry();
        EXPECT_GE(ink.left(), on.left());
        EXPECT_LE(ink.right(), on.right());
        EXPECT_GE(ink.top(), on.top());
        EXPECT_LE(ink.bottom(), on.bottom());
    }
}

// Each control appears once per scale. Some pixel sizes shrink on the small screen (Level from 14
// to 11), while lblDifen and lbwealth stay at 24.
const TextCase Cases[] = {
    {"Sysmsg(0)", [](MainForm& f) { return f.toolbar.Sysmsg[0]; }, "正在连接服务器...", 1.0f, 11},
    {"Sysmsg(1)", [](MainForm& f) { return f.toolbar.Sysmsg[1]; }, "正在连接服务器...", 1.0f, 11},
    {"Number", [](MainForm& f) { return f.claims.Number; }, "9", 1.0f, 24, [](MainForm& f) { return f.claims.Time_Img; }},
    {"lblDifen", [](MainForm& f) { return f.table.lblDifen; }, "1", 1.0f, 24, [](MainForm& f) { return f.table.imgBeishu; }},
    {"lbwealth", [](MainForm& f) { return f.table.lbwealth; }, "10", 1.0f, 24, [](MainForm& f) { return f.table.Imgwealth; }},
    {"Level(0)", [](MainForm& f) { return LevelOf(f, 0); }, "等级：雀圣", 1.0f, 14},
    {"Level(2)", [](MainForm& f) { return LevelOf(f, 2); }, "等级：雀圣", 1.0f, 14},
    {"Sysmsg(0)", [](MainForm& f) { return f.toolbar.Sysmsg[0]; }, "正在连接服务器...", TableWorld::SmallScale, 10},
    {"Sysmsg(1)", [](MainForm& f) { return f.toolbar.Sysmsg[1]; }, "正在连接服务器...", TableWorld::SmallScale, 10},
    {"Number", [](MainForm& f) { return f.claims.Number; }, "9", TableWorld::SmallScale, 16, [](MainForm& f) { return f.claims.Time_Img; }},
    {"lblDifen", [](MainForm& f) { return f.table.lblDifen; }, "1", TableWorld::SmallScale, 24, [](MainForm& f) { return f.table.imgBeishu; }},
    {"lbwealth", [](MainForm& f) { return f.table.lbwealth; }, "10", TableWorld::SmallScale, 24, [](MainForm& f) { return f.table.Imgwealth; }},
    {"Level(0)", [](MainForm& f) { return LevelOf(f, 0); }, "等级：雀圣", TableWorld::SmallScale, 11},
    {"Level(2)", [](MainForm& f) { return LevelOf(f, 2); }, "等级：雀圣", TableWorld::SmallScale, 11},
};

INSTANTIATE_TEST_SUITE_P(BothScales, TextFit, ::testing::ValuesIn(Cases));

// The faces that draw Chinese text: the one a font names, or the one
// fontconfig falls back to for it, which follows the locale.
QStringList FacesDrawing(const QFont& font, const QString& text)
{
    // The text is laid out as one line, so each glyph run carries the raw font that drew it, and a
    // fallback face shows up as an extra family.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    return faces;
}

// Every text control of the table draws Chinese in the simplified forms,
// on both screens; ideographs such as 直 and 骨 differ from the Japanese ones.
TEST(ChineseFaces, EveryTextControlDrawsTheSimplifiedForms)
{
    const QString chinese = QStringLiteral("直骨海关正在连接");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    for (const float scale : {1.0f, TableWorld::SmallScale}) {
        LaidOutTable table(scale);
        MainForm& form = table.units.world.form;
        // lbfont[0] is expected in the serif face; every other control is expected in the sans
        // face.
        std::vector<std::pair<QWidget*, QString>> controls = {
            {form.toolbar.Sysmsg[0], sans}, {form.toolbar.Sysmsg[1], sans}, {form.claims.Number, sans},
            {form.table.lblDifen, sans},    {form.table.lbwealth, sans},    {form.seats.Location, sans},
            {form.table.Zhuang, sans},      {form.chat.Chat, sans},
            {form.table.lbfont[0], QStringLiteral("Noto Serif CJK SC")}};
        for (int seat = 0; seat < 4; ++seat)
            for (QLabel* label : {form.seats.Nid[seat], form.seats.Cash[seat], form.seats.Level[seat]})
                controls.emplace_back(label, sans);
        for (auto& [control, face] : controls) {
            PutText(*control, chinese);
            // Exactly one face is expected, so any run drawn by a fallback face fails the check.
            EXPECT_EQ(FacesDrawing(DrawnFont(*control), chinese), QStringList{face})
                << control->metaObject()->className() << " " << scale;
        }
    }
}

// The same under Japanese and Korean locales, in a process started under
// each: fontconfig reads the locale once, when it starts.
TEST(ChineseFaces, TheLocaleDoesNotChooseTheForms)
{
    for (const char* locale : {"ja_JP.UTF-8", "ko_KR.UTF-8"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // All four locale variables are set so that none of the parent's settings carries into the
        // child.
        for (const char* variable : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"})
            environment.insert(QString::fromLatin1(variable), QString::fromLatin1(locale));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The child runs this same executable filtered to the face test, under the new locale from
        // its start.
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ChineseFaces.EveryTextControlDrawsTheSimplifiedForms")});
        ASSERT_TRUE(run.waitForFinished(60000)) << locale;
        const QString output = QString::fromUtf8(run.readAll());
        EXPECT_EQ(run.exitCode(), 0) << locale << "\n" << output.toStdString();
        // The PASSED line is checked as well as the exit code, because a filter that matched no
        // test would also exit with 0.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << locale;
    }
}

} // namespace
