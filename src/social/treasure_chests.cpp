/*
 * Runs the props plug-in's treasure chest show after a hand and the score screen that follows it.
 * ShowTreasureChests lays out five closed chests per taking-part seat and starts a five-second
 * countdown that RunChestCountdown advances on the main tick. A click or the countdown's end calls
 * OpenTreasureChest, which slides the picks to the centre and starts the count-up on TimerProp.
 * CountUpTick then fills the label step by step, moves the opened chests to their seats and shows
 * the result screen. Animations pump events, so m_removals, bumped by RemoveTreasureChests, lets
 * every waiting step see that the chests were taken away.
 */
#include "social/treasure_chests.h"

#include "platform/clock.h"
#include "platform/handler_guard.h"
#include "platform/waits.h"
#include "protocol/gbk_codec.h"
#include "protocol/text_helpers.h"
#include "social/prop_chest_calls.h"
#include "social/prop_host_state.h"
#include "social/prop_item_targets.h"
#include "social/prop_result_screens.h"
#include "ui/picture_control.h"
#include "ui/toolbar_controls.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The plug-in state in which a chest click opens the chest; in any other state a click removes the
// chests.
constexpr int16_t WithChests = 2;
constexpr int ChestsPerGroup = 5;
constexpr int16_t CountdownSeconds = 5;
constexpr int16_t TicksPerSecond = 20;
// When this player won nothing, the others' chests open once the countdown reaches this many
// seconds.
constexpr int16_t OthersOpenAtSeconds = 2;
constexpr int MoveSteps = 5;
constexpr int16_t MoveStepMs = 37;
constexpr int ColumnPixels = 14;
constexpr int LabelHeight = 50;
constexpr int LinePixels = 30;
constexpr float ScoreScreenHoldSeconds = 1.0f;
// The count-up's interval and steps as the plug-in may set them: beyond
// these a score screen would wait for hours.
constexpr int16_t LongestRewardStepMs = 1000;
constexpr int16_t MostRewardSteps = 50;
const QColor PromptColour(0xFF, 0, 0);
const QColor RewardColour(0xFF, 0xFF, 0);

QString ChoosePrompt() { return QStringLiteral("请选择一个宝箱打开"); }
QString WaitForOthersPrompt() { return QStringLiteral("请等待其他玩家打开宝箱"); }
QString WaitPrompt() { return QStringLiteral("请等待玩家打开宝箱"); }
QString Coins() { return QStringLiteral("金币"); }

// Width in GBK bytes: a character gbk treats as single-byte counts 1 and any other counts 2, so
// two ASCII letters and one wide character give 4.
int AnsiByteLen(const QString& text)
{
    int width = 0;
    for (QChar ch : text)
        width += gbk::isSingleByte(ch) ? 1 : 2;
    return width;
}

int Rounded(double value)
{
    return static_cast<int>(std::lrint(value));
}

QStringList Items(const QString& text)
{
    return text.isEmpty() ? QStringList{} : text.split(u'|');
}

} // namespace

// Only chest image 0 is built here; the rest are built on first use by ChestImage.
TreasureChests::TreasureChests(TreasureChestParts parts)
    : m_parts(parts)
    , m_label(new QLabel(parts.table))
    , m_timerProp(parts.clock, 0, [this] { TimerProp_Timer(); })
    , m_random(QRandomGenerator::securelySeeded())
{
    m_label->hide();
    m_label->setAlignment(Qt::AlignCenter);
    ChestImage(0)->hide();
}

// A QPointer turns null once its object is deleted, so images already deleted with their parent or
// by deleteLater are skipped.
TreasureChests::~TreasureChests()
{
    for (QPointer<PictureControl>& image : m_images)
        delete image.data();
    delete m_label.data();
}

QLabel* TreasureChests::LbProp() const
{
    return m_label;
}

PictureControl* TreasureChests::ImgProp(int index) const
{
    if (index < 0 || index >= ChestImages)
        return nullptr;
    return m_images[index].data();
}

// Builds the image on first request, disabled and hidden until PlaceClosedChest shows it; index is
// not range-checked here, so callers keep it within 0..14.
PictureControl* TreasureChests::ChestImage(int index)
{
    QPointer<PictureControl>& image = m_images[index];
    if (image)
        return image.data();
    image = new PictureControl(m_parts.table);
    image->setStretch(true);
    image->hide();
    image->setEnabled(false);
    QObject::connect(image.data(), &PictureControl::clicked, image.data(), [this, index] {
        RunGuarded(m_parts.clock.handlerGuard(), [this, index] { ImgProp_Click(index); });
    });
    return image.data();
}

void TreasureChests::PrepareChestImages()
{
    for (int m = 0; m < ChestImages; ++m) {
        PictureControl* image = ChestImage(m);
        image->hide();
        image->setEnabled(false);
    }
}

void TreasureChests::ResetPropShow()
{
    PropHostState& state = m_parts.state;
    // The PropShowReset flag makes this run once until the flag is cleared; a second call returns
    // at once.
    if (state.PropShowReset)
        return;
    state.PropShowReset = 1;
    for (const QPointer<PictureControl>& image : m_images) {
        if (image && (image->isVisible() || image->isEnabled())) {
            image->hide();
            image->setEnabled(false);
        }
    }
    if (m_label->isVisible()) {
        m_label->clear();
        m_label->hide();
    }
    if (m_parts.plugin.Prop_GameDllState() > 0)
        m_parts.plugin.InitShowNext(true);
    state.PropScoreName = {};
    state.PropScoreCoins = {};
}

// Row 0 of the reward texts holds the seat's name line and row 1 its items joined by '|'; either
// one being non-empty means the seat takes part.
bool TreasureChests::TakesPart(int seat) const
{
    const PropPlugin::RewardTexts& texts = m_parts.state.PropRewardText;
    return !texts[0][seat].isEmpty() || !texts[1][seat].isEmpty();
}

// Each of 1, 2 and 3 comes from a range of width one, while 0 and 4 come from ranges of width one
// half.
int16_t TreasureChests::RandomPick()
{
    // Rnd * 4 to the nearest whole number, halves to even: 0..4.
    return static_cast<int16_t>(std::nearbyint(m_random.generateDouble() * 4.0));
}

void TreasureChests::PlaceClosedChest(int index, bool enabled)
{
    const PropChestLayout& layout = m_parts.state.ChestLayout;
    PictureControl* image = ChestImage(index);
    image->setGeometry(layout.ChestPos[index][0], layout.ChestPos[index][1], layout.ChestSize[0],
                       layout.ChestSize[1]);
    image->setPicture(QPixmap::fromImage(layout.ClosedChestPicture), PictureControl::NoPicture);
    image->show();
    image->setEnabled(enabled);
    image->raise();
}

void TreasureChests::ShowTreasureChests()
{
    const PropHostState& state = m_parts.state;
    m_label->clear();
    m_chests.ChestPick.fill(-1);

    int first = 0;
    while (first < 4 && !TakesPart(first))
        ++first;
    if (first == 4) {
        ShowResultScreen();
        if (m_parts.plugin.Prop_GameDllState() >= 1)
            m_parts.plugin.InitShowNext(false);
        return;
    }

    qInfo("treasure chests: the first seat taking part is %d", first);
    QString prompt;
    // When this player takes part, only its own five chests are laid out, enabled, and the other
    // seats get no chests or picks.
    if (first == 0) {
        for (int m = 0; m < ChestsPerGroup; ++m)
            PlaceClosedChest(m, true);
        prompt = ChoosePrompt();
    } else {
        // Otherwise each seat taking part gets the next group of five in seat order, disabled,
        // with a random pick in it. If seats 1 and 3 take part, they get chests 0..4 and 5..9, and
        // a RandomPick of 2 makes seat 3's pick 7.
        int group = 0;
        for (int seat = 1; seat < 4; ++seat) {
            if (!TakesPart(seat))
                continue;
            for (int m = ChestsPerGroup * group; m < ChestsPerGroup * (group + 1); ++m)
                PlaceClosedChest(m, false);
            m_chests.ChestPick[seat] = static_cast<int16_t>(ChestsPerGroup * group + RandomPick());
            ++group;
        }
        prompt = WaitForOthersPrompt();
    }

    // A prompt of 20 bytes makes the label 280 pixels wide, its left edge 140 pixels left of
    // RewardLabelPos, so it centres there.
    const int width = AnsiByteLen(prompt) * ColumnPixels;
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(state.ChestLayout.RewardLabelPos[0] - width / 2, state.ChestLayout.RewardLabelPos[1], width,
                         LabelHeight);
    m_label->setText(prompt + u'\n' + QString::number(CountdownSeconds));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, PromptColour);
    m_label->setPalette(palette);
    m_label->show();
    m_label->raise();

    // The label now holds the prompt: a display time left from a prop
    // would clear it.
    m_chests.LabelHoldOn = false;
    m_chests.ChestCountdownOn = true;
    m_chests.ChestTicks = 0;
    m_chests.ChestCountdown = CountdownSeconds;
}

// Example: after 20 calls the label shows 4, after 60 it shows 2, and after 100 it shows 0.
void TreasureChests::RunChestCountdown()
{
    if (!m_chests.ChestCountdownOn)
        return;
    if (++m_chests.ChestTicks < TicksPerSecond)
        return;
    m_chests.ChestTicks = 0;
    --m_chests.ChestCountdown;
    const PropHostState& state = m_parts.state;
    const QString seconds = QString::number(m_chests.ChestCountdown);
    // PropBusy, set by a click, means the player already opened a chest, so the countdown just
    // stops.
    if (state.PropBusy) {
        m_chests.ChestCountdownOn = false;
    } else if (!(state.PropScoreCoins[0] > 0) && state.PropRewardText[1][0].isEmpty()) {
        m_label->setText(WaitPrompt() + u'\n' + seconds);
        if (m_chests.ChestCountdown <= OthersOpenAtSeconds) {
            m_chests.ChestCountdownOn = false;
            OpenTreasureChest(-1);
        }
    } else {
        m_label->setText(ChoosePrompt() + u'\n' + seconds);
        if (m_chests.ChestCountdown < 1) {
            m_chests.ChestCountdownOn = false;
            // The player's time ran out: a random chest among 0..4 is opened for them.
            OpenTreasureChest(RandomPick());
        }
    }
}

void TreasureChests::ImgProp_Click(int index)
{
    if (index < 0 || index >= ChestImages)
        return;
    if (m_parts.plugin.Prop_GameDllState() == WithChests) {
        if (!m_parts.state.PropBusy) {
            m_parts.state.PropBusy = true;
            OpenTreasureChest(index);
        }
        return;
    }
    RemoveTreasureChests();
}

void TreasureChests::RemoveTreasureChests()
{
    m_chests.ChestCountdownOn = false;
    m_chests.RewardStepsOn = false;
    // Disabling the timer stops a count-up in progress; the bumped m_removals makes any step
    // paused in an event loop give up.
    m_timerProp.setEnabled(false);
    ++m_removals;
    for (int m = 1; m < ChestImages; ++m) {
        if (!m_images[m])
            continue;
        // A chest may be moving or handling its own click: it goes once
        // control is back in the event loop.
        m_images[m]->hide();
        m_images[m]->deleteLater();
        m_images[m] = nullptr;
    }
    if (m_images[0]) {
        m_images[0]->hide();
        m_images[0]->setEnabled(false);
    }
    m_label->clear();
    m_label->hide();
}

void TreasureChests::OpenTreasureChest(int index)
{
    // Animations run nested event loops, so the removal count is noted before and compared after
    // to learn whether the chests went away meanwhile.
    const int removals = m_removals;
    // A negative index opens the chests picked for seats 1..3; otherwise it is this player's own
    // choice.
    if (index < 0) {
        for (int seat = 1; seat < 4; ++seat) {
            if (m_chests.ChestPick[seat] != -1 && !AnimateChestOpen(m_chests.ChestPick[seat], true, seat))
                return;
        }
    } else {
        m_chests.ChestPick[0] = static_cast<int16_t>(index);
        if (!AnimateChestOpen(index, true, 0))
            return;
    }
    for (int16_t pick : m_chests.ChestPick) {
        if (pick < 0 || !m_images[pick])
            continue;
        m_images[pick]->hide();
        m_images[pick]->setEnabled(false);
    }
    if (m_parts.plugin.Prop_GameDllState() == WithChests)
        m_parts.plugin.ShowGif(true);
    if (m_removals != removals || m_parts.plugin.Prop_GameDllState() <= 0)
        return;

    const PropPlugin::RewardSteps& steps = m_parts.state.ChestLayout.RewardSteps;
    // An interval or a count below one would never end the count-up or
    // divide the coins by nothing.
    m_timerProp.setInterval(std::clamp<int16_t>(steps[0], 1, LongestRewardStepMs));
    m_chests.RewardStepTicks = 0;
    m_chests.RewardStepsOn = true;
    m_chests.LabelHoldOn = false;
    m_chests.RewardStepCount = std::clamp<int16_t>(steps[1], 1, MostRewardSteps);
    ShowChestRewards(-1);
    m_timerProp.setEnabled(true);
}

bool TreasureChests::AnimateChestOpen(int pick, bool firstStage, int seat)
{
    // A pick or seat out of range counts as nothing to animate and returns true, so the caller
    // goes on.
    if (pick < 0 || pick >= ChestImages || seat < 0 || seat > 3)
        return true;
    const PropChestLayout& layout = m_parts.state.ChestLayout;
    PictureControl* image = ChestImage(pick);
    // The first stage hides the group's other chests and slides the closed chest to the centre,
    // where it disappears. The second stage, after the count-up, shows the open chest at the
    // centre and slides it to the seat's reward spot.
    if (firstStage) {
        image->setEnabled(false);
        const int group = ChestsPerGroup * (pick / ChestsPerGroup);
        for (int m = group; m < group + ChestsPerGroup; ++m) {
            if (m != pick && m_images[m] && m_images[m]->isVisible()) {
                m_images[m]->hide();
                m_images[m]->setEnabled(false);
            }
        }
        const QPointer<PictureControl> moved(image);
        if (!MoveStepwise(image->x(), image->y(), Rounded(layout.ChestCentre[0] - layout.ChestSize[0] / 2.0),
                          Rounded(layout.ChestCentre[1] - layout.ChestSize[1] / 2.0), image))
            return false;
        moved->hide();
        return true;
    }
    image->setGeometry(Rounded(layout.ChestCentre[0] - layout.OpenChestSize[0] / 2.0),
                       Rounded(layout.ChestCentre[1] - layout.OpenChestSize[1] / 2.0), layout.OpenChestSize[0],
                       layout.OpenChestSize[1]);
    image->setPicture(QPixmap::fromImage(layout.OpenChestPicture), PictureControl::NoPicture);
    image->show();
    return MoveStepwise(image->x(), image->y(), layout.SeatRewardPos[seat][0], layout.SeatRewardPos[seat][1], image);
}

// Moves in five equal steps with a pause after each and a check after every pause. From (100, 200)
// to (150, 180), each step adds 10 and −4, ending exactly at (150, 180).
bool TreasureChests::MoveStepwise(int x0, int y0, int x1, int y1, PictureControl* control)
{
    const QPointer<PictureControl> moving(control);
    const int removals = m_removals;
    const float dx = static_cast<float>(x1 - x0) / MoveSteps;
    const float dy = static_cast<float>(y1 - y0) / MoveSteps;
    for (int i = 1; i <= MoveSteps; ++i) {
        moving->move(Rounded(x0 + i * dx), Rounded(y0 + i * dy));
        // Events run meanwhile: a frame may unload the plug-in and take the
        // chests away.
        Delay(m_parts.clock, MoveStepMs);
        if (!StillThere(moving, removals))
            return false;
    }
    return true;
}

bool TreasureChests::StillThere(const QPointer<PictureControl>& control, int removals) const
{
    return control && removals == m_removals && m_parts.plugin.Prop_GameDllState() > 0;
}

// The timer is off while a step runs, since steps may pump events; CountUpTick re-enables it only
// while steps remain, and a tick with nothing to do re-enables it straight away.
void TreasureChests::TimerProp_Timer()
{
    m_timerProp.setEnabled(false);
    if (m_chests.RewardStepsOn)
        CountUpTick();
    else if (m_chests.LabelHoldOn)
        LabelHoldTick();
    else
        m_timerProp.setEnabled(true);
}

// With RewardStepCount 3, ticks 1 and 2 show steps 1 and 2, and tick 3 shows the final totals and
// moves on to the seats.
void TreasureChests::CountUpTick()
{
    ++m_chests.RewardStepTicks;
    if (m_chests.RewardStepTicks < m_chests.RewardStepCount) {
        ShowChestRewards(m_chests.RewardStepTicks);
        m_timerProp.setEnabled(true);
        return;
    }
    m_chests.RewardStepsOn = false;
    m_chests.RewardStepTicks = 0;
    ShowChestRewards(m_chests.RewardStepCount);
    const int removals = m_removals;
    if (m_parts.plugin.Prop_GameDllState() > 0)
        m_parts.plugin.ShowGif(false);
    if (removals != m_removals)
        return;
    // If this player picked, only its own chest goes to its seat; otherwise each other seat's pick
    // does.
    if (m_chests.ChestPick[0] >= 0) {
        if (!AnimateChestOpen(m_chests.ChestPick[0], false, 0))
            return;
    } else {
        for (int seat = 1; seat < 4; ++seat) {
            if (m_chests.ChestPick[seat] >= 0 && !AnimateChestOpen(m_chests.ChestPick[seat], false, seat))
                return;
        }
    }
    if (removals != m_removals || m_parts.plugin.Prop_GameDllState() <= 0)
        return;
    ShowResultScreen();
    if (m_parts.plugin.Prop_GameDllState() > 0) {
        m_parts.plugin.InitShowNext(false);
        // The label stays over the result screen for ScoreScreenHoldSeconds, then hides.
        SleepSeconds(m_parts.clock, ScoreScreenHoldSeconds);
        m_label->hide();
    }
}

void TreasureChests::ShowChestRewards(int step)
{
    const PropHostState& state = m_parts.state;
    const PropPlugin::ScoreCoins& coins = state.PropScoreCoins;
    const PropPlugin::RewardTexts& texts = state.PropRewardText;
    if (step == -1) {
        m_chests.StepCoins = {};
        m_chests.ShownCoins = {};
        m_chests.NameWidth = 0;
        int lines = 0;
        double most = 0;
        int widestItem = 0;
        for (int seat = 0; seat < 4; ++seat) {
            m_chests.RewardName[seat] = texts[0][seat];
            m_chests.NameWidth = std::max(m_chests.NameWidth, AnsiByteLen(texts[0][seat]));
            if (coins[seat] > 0) {
                most = std::max(most, coins[seat]);
                // For 1000 coins over 50 steps, each step adds 20.
                m_chests.StepCoins[seat] = static_cast<float>(coins[seat] / m_chests.RewardStepCount);
                lines += 2;
            }
            for (const QString& item : Items(texts[1][seat])) {
                ++lines;
                widestItem = std::max(widestItem, AnsiByteLen(item));
            }
        }
        m_chests.CoinsWidth = static_cast<int>(NumberText(most).size());
        // Under three lines the height stays 50 pixels, else it is 30 per line. For the width,
        // with CoinsWidth 4, NameWidth 8 and a widest item of 10 bytes, 12 beats 10 and the label
        // is (12 + 4) × 14 = 224 pixels.
        const int height = lines < 3 ? LabelHeight : lines * LinePixels;
        const int columns = m_chests.CoinsWidth + m_chests.NameWidth;
        const int width = (columns > widestItem ? columns + 4 : widestItem + 4) * ColumnPixels;
        m_label->clear();
        m_label->setGeometry(state.ChestLayout.RewardLabelPos[0] - width / 2, state.ChestLayout.RewardLabelPos[1],
                             width, height);
        m_label->setAlignment(Qt::AlignCenter);
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, RewardColour);
        m_label->setPalette(palette);
        m_label->show();
        m_label->raise();
        return;
    }

    QStringList lines;
    if (step < m_chests.RewardStepCount) {
        for (int seat = 0; seat < 4; ++seat) {
            if (coins[seat] == 0)
                continue;
            // The shown amount lags one step behind: with 20 per step, step 1 shows 0, step 2
            // shows 20 and step 49 shows 960, and only the final call shows 1000.
            const double shown = std::nearbyint(m_chests.ShownCoins[seat]);
            lines << m_chests.RewardName[seat] + PadRight(NumberText(shown), m_chests.CoinsWidth) + Coins();
            m_chests.ShownCoins[seat] += m_chests.StepCoins[seat];
        }
    } else {
        // The final step puts each seat's items after its coins line, sends every line to the chat
        // history, then sends the whole block once as a system message.
        for (int seat = 0; seat < 4; ++seat) {
            if (coins[seat] != 0)
                lines << m_chests.RewardName[seat] + PadRight(NumberText(coins[seat]), m_chests.CoinsWidth) + Coins();
            lines << Items(texts[1][seat]);
        }
        // The history keeps the lines as the label shows them.
        for (const QString& line : lines)
            m_parts.items.AddChatHistory(line);
        m_parts.toolbar.AddSystemMessage(lines.join(u'\n'));
    }
    m_label->setText(lines.join(u'\n'));
    m_label->raise();
}

// A drawn hand gets the final score screen with props; any other hand gets the settlement.
void TreasureChests::ShowResultScreen()
{
    if (m_parts.state.PropDrawnHand)
        m_parts.screens.ShowFinalScoreWithProps();
    else
        m_parts.screens.ShowSettlement();
}
