/*
 * Tests the phrase window on the chat windows world. Phrases come from a GBK chat.ini written into
 * the program folder, and double-clicking a list row sends that phrase as a chat command. Voice
 * phrases go out with kind 1 and then play the own voice; text phrases go out with kind 2 and no
 * sound. The checks read the records and chat texts the sender captured, plus the journal that
 * orders sends against sound calls. They also cover whispers, phrase numbering, parsing of the
 * count key, and how the toolbar pictures open, switch and close the window.
 */
#include "chat_windows_world.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString TenPhrases = u"[Phrase1]\nnum=10\n1=大家好\n2=快点吧\n3=好牌\n4=掉线了\n5=手气好\n6=再来\n7=稍等\n8=谢谢\n"
                           u"9=和气生财\n10=再见\n[Phrase2]\nnum=2\n1=你好！\n2=发财！\n"_s;

// A real double-click on line row of the list.
void DoubleClickLine(QListWidget& list, int row)
{
    // The list is shown first so the row has an on-screen rectangle to click.
    list.show();
    const QPoint at = list.visualItemRect(list.item(row)).center();
    // A single click comes before the double-click, matching the press sequence a real
    // double-click produces.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A count larger than the keys present gives empty lines; the phrase of an
// empty line still goes out with its number, with no gate and whatever the
// mode.
TEST(PhraseWindow, MissingKeysGiveEmptyLinesThatAreSentWithTheirNumber)
{
    ChatWindowsWorld w;
    // num=3 with key 2 missing gives three rows, the middle one empty.
    w.WritePhraseFile(u"[Phrase1]\nnum=3\n1=大家好\n3=再见\n"_s);
    w.state.session.ChatAllowed = false;
    w.state.launch.SpectatorMode = true;
    w.phrases.imgword1_Click();
    huifu& window = *w.phrases.loaded();
    EXPECT_EQ(ChatWindowsWorld::Lines(*window.List1), (QStringList{u"大家好"_s, QString(), u"再见"_s}));
    EXPECT_EQ(window.List2->count(), 0);

    DoubleClickLine(*window.List1, 1);
    ASSERT_EQ(w.chatSender.sent.size(), 1u);
    const ChatTextSender::Sent& sent = w.chatSender.sent[0];
    EXPECT_EQ(sent.record.cmd, CmdChat);
    EXPECT_EQ(sent.record.Seat, 4);
    // The first value is kind 1 for the voice list and the last is the phrase number, row 1 + 1 =
    // 2; the 0 in the second value means no whisper target.
    EXPECT_EQ(sent.record.value, (std::array<int16_t, 4>{1, 0, 0, 2}));
    EXPECT_EQ(sent.text, u"张三说道: "_s);
    EXPECT_FALSE(window.isVisible());
    // Phrase sends neither need the gate nor change it, and spectator mode does not stop them.
    EXPECT_FALSE(w.state.session.ChatAllowed);

    // A second one at once goes out too.
    DoubleClickLine(*window.List1, 0);
    ASSERT_EQ(w.chatSender.sent.size(), 2u);
    EXPECT_EQ(w.chatSender.sent[1].text, u"张三说道: 大家好"_s);
}

// The sender hears its own voice: on the effect channel the current record
// names, then once on the main buffer at full volume, after the frame.
TEST(PhraseWindow, VoicePhraseIsHeardInTheOwnVoiceAfterItIsSent)
{
    struct Case {
        int row;
        const char* file;
    };
    for (const Case c : {Case{8, "vdk120209.wav"}, Case{9, "vdk120210.wav"}, Case{0, "vdk120201.wav"}}) {
        SCOPED_TRACE(c.row);
        ChatWindowsWorld w;
        w.WritePhraseFile(TenPhrases);
        // The seat on the link's current record is the effect channel that appears in the journal.
        w.state.link.info.Seat = 2;
        w.phrases.imgword1_Click();
        w.journal.clear();
        DoubleClickLine(*w.phrases.loaded()->List1, c.row);
        const QString file = QString::fromLatin1(c.file);
        EXPECT_EQ(w.journal, (QStringList{u"SendCommand 19"_s, u"effect "_s + file + u" 2"_s, u"stop sound"_s,
                                          u"play "_s + file, u"sound volume 3000"_s}));
        ASSERT_EQ(w.chatSender.sent.size(), 1u);
        EXPECT_EQ(w.chatSender.sent[0].record.value[3], c.row + 1);
    }
}

TEST(PhraseWindow, TextPhraseGoesAsKindTwoWithoutSound)
{
    ChatWindowsWorld w;
    w.WritePhraseFile(TenPhrases);
    w.phrases.imgword2_Click();
    w.journal.clear();
    // Text typed in the box is cleared by a phrase send, even though the text is not part of the
    // phrase.
    w.form.chat.Chat->setText(u"typed"_s);
    DoubleClickLine(*w.phrases.loaded()->List2, 1);
    EXPECT_EQ(w.journal, QStringList{u"SendCommand 19"_s});
    ASSERT_EQ(w.chatSender.sent.size(), 1u);
    EXPECT_EQ(w.chatSender.sent[0].record.value, (std::array<int16_t, 4>{2, 0, 0, 2}));
    EXPECT_EQ(w.chatSender.sent[0].text, u"张三说道: 发财！"_s);
    EXPECT_TRUE(w.form.chat.Chat->text().isEmpty());
}

// A prepared whisper carries the phrase and ends; the seat stays, as after a
// typed whisper. Without the prefix in the box the phrase goes to the table.
TEST(PhraseWindow, PhraseWithAWhisperPreparedGoesAsTheWhisperAndEndsIt)
{
    struct Case {
        QString box;
        int16_t target;
        QString text;
    };
    const Case cases[] = {
        {u"你对李四说: hi"_s, 2, u"张三对李四说: 大家好"_s},
        {u"ab你对李四说: "_s, 2, u"张三对李四说: 大家好"_s},
        {u"你对李四说hi"_s, 0, u"张三说道: 大家好"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        ChatWindowsWorld w;
        w.WritePhraseFile(TenPhrases);
        w.state.social.WhisperSeat = 2;
        w.state.social.WhisperPrefix = u"你对李四说: "_s;
        w.form.chat.Chat->setText(c.box);
        w.phrases.imgword1_Click();
        DoubleClickLine(*w.phrases.loaded()->List1, 0);
        ASSERT_EQ(w.chatSender.sent.size(), 1u);
        EXPECT_EQ(w.chatSender.sent[0].record.value[1], c.target);
        EXPECT_EQ(w.chatSender.sent[0].text, c.text);
        EXPECT_TRUE(w.state.social.WhisperPrefix.isEmpty());
        EXPECT_EQ(w.state.social.WhisperSeat, 2);
        EXPECT_TRUE(w.form.chat.Chat->text().isEmpty());
    }
}

TEST(PhraseWindow, WithoutThePhraseFileTheListsStayEmptyAndNothingIsSent)
{
    ChatWindowsWorld w;
    // Asking for a phrase loads the window even when the file is missing.
    EXPECT_EQ(w.phrases.VoicePhrase(1), QString());
    ASSERT_NE(w.phrases.loaded(), nullptr);
    EXPECT_FALSE(w.phrases.loaded()->isVisible());
    EXPECT_EQ(w.phrases.loaded()->List1->count(), 0);
    // With empty lists, the double-click handlers send nothing and play nothing.
    w.phrases.List1_DblClick();
    w.phrases.List2_DblClick();
    EXPECT_TRUE(w.chatSender.sent.empty());
    EXPECT_TRUE(w.journal.isEmpty());
}

TEST(PhraseWindow, PhraseNumberNamesTheLineBeforeItAndNothingOutsideTheList)
{
    ChatWindowsWorld w;
    w.WritePhraseFile(TenPhrases);
    EXPECT_EQ(w.phrases.VoicePhrase(1), u"大家好"_s);
    EXPECT_EQ(w.phrases.VoicePhrase(10), u"再见"_s);
    EXPECT_EQ(w.phrases.TextPhrase(2), u"发财！"_s);
    for (int outside : {0, -1, 11, 32767})
        EXPECT_EQ(w.phrases.VoicePhrase(outside), QString()) << outside;
    EXPECT_EQ(w.phrases.TextPhrase(3), QString());
    // The lists are read once: a changed file waits for the next run.
    w.WritePhraseFile(u"[Phrase1]\nnum=1\n1=新\n"_s);
    EXPECT_EQ(w.phrases.VoicePhrase(1), u"大家好"_s);
}

TEST(PhraseWindow, CountIsTheNumberTheKeyBeginsWithRounded)
{
    struct Case {
        const char* num;
        int count;
    };
    // The leading number is read and rounded: " 2.6" gives 3 and "2.5" gives 2. Text after the
    // number is ignored, "1e2" reads as 100, negative or non-numeric values give 0, and counts
    // above MaxPhrases are capped.
    const Case cases[] = {{"3", 3}, {" 2.6", 3}, {"2.5", 2}, {"4 phrases", 4}, {"", 0}, {"many", 0}, {"-2", 0},
                          {"1e2", 100}, {"100000", PhraseWindow::MaxPhrases}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.num);
        ChatWindowsWorld w;
        w.WritePhraseFile(u"[Phrase2]\nnum=%1\n1=a\n"_s.arg(QString::fromLatin1(c.num)));
        // Only key 1 is present, so every row after the first is empty; the row count alone shows
        // the parsed count.
        EXPECT_EQ(w.phrases.form().List2->count(), c.count);
    }
}

// The word pictures open the window over the table on their list; the other
// picture switches lists where the window stands, the same one closes it.
TEST(PhraseWindow, WordPicturesOpenSwitchAndCloseKeepingThePlace)
{
    struct Case {
        float scale;
        QPoint place;
    };
    // The window's first place depends on the scale: (404, 532) at full size and (280, 430) at the
    // small scale.
    for (const Case c : {Case{1.0f, QPoint(404, 532)}, Case{ChatWindowsWorld::SmallScale, QPoint(280, 430)}}) {
        SCOPED_TRACE(c.scale);
        ChatWindowsWorld w(c.scale);
        w.WritePhraseFile(TenPhrases);
        w.talk.Lbchat_Click();
        QTest::mouseClick(w.form.toolbar.imgword2, Qt::LeftButton);
        huifu& window = *w.phrases.loaded();
        // Opening the phrase window hides the chat history window that was opened just before.
        EXPECT_FALSE(w.talk.IsVisible());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.pos(), c.place);
        EXPECT_TRUE(window.List2->isVisible());
        EXPECT_FALSE(window.List1->isVisible());
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The opacity is 200 out of 255.
        EXPECT_EQ(qRound(window.windowOpacity() * 255), 200);

        window.move(30, 40);
        QTest::mouseClick(w.form.toolbar.imgword1, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.pos(), QPoint(30, 40));
        EXPECT_TRUE(window.List1->isVisible());
        EXPECT_FALSE(window.List2->isVisible());

        QTest::mouseClick(w.form.toolbar.imgword1, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
        QTest::mouseClick(w.form.toolbar.imgword1, Qt::LeftButton);
        // Reopening after a close puts the window back at its first place, not where it was moved.
        EXPECT_EQ(window.pos(), c.place);

        // Clicking Label1 closes the window.
        QTest::mouseClick(window.Label1, Qt::LeftButton, Qt::NoModifier, QPoint(9, 9));
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
