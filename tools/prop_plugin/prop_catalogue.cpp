/*
 * Keeps one text row per prop, in id order from FirstProp, and answers every lookup from that
 * table. An id becomes an index by subtracting FirstProp. An unknown id falls back to the first
 * row instead of reading past the table.
 */
#include "prop_catalogue.h"

#include "prop_payload.h"

#include <array>

namespace prop_catalogue {

namespace {

struct PropText {
    int16_t id;
    const char16_t* name;
    const char16_t* button;   // %1 the target
    const char16_t* chat;     // %1 the user, %2 the target
    const char16_t* label;
    int32_t labelColour;
    int startStock;
};

// Colours are &H00BBGGRR.
constexpr int32_t Pink = 0xCBC0FF;
constexpr int32_t Yellow = 0x00FFFF;
constexpr int32_t Green = 0x00FF00;

// The rows must stay in id order: IndexOf(Egg) is 2 - 1 = 1, which picks the second row.
constexpr std::array<PropText, PropCount> Props = {{
    {prop_payload::Flowers, u"鲜花", u"送给%1", u"%1送给%2一束鲜花", u"鲜花一束", Pink, 10},
    {prop_payload::Egg, u"鸡蛋", u"砸向%1", u"%1向%2扔了一个鸡蛋", u"鸡蛋一个", Yellow, 5},
    {prop_payload::Applause, u"掌声", u"为%1鼓掌", u"%1为%2热烈鼓掌", u"掌声一片", Green, 10},
}};

const PropText& Of(int16_t prop)
{
    // An unknown id reads row 0, so it gets the first prop's texts rather than nothing.
    return Props[static_cast<std::size_t>(IsKnown(prop) ? IndexOf(prop) : 0)];
}

QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

bool IsKnown(int16_t prop)
{
    return prop >= prop_payload::FirstProp && prop <= prop_payload::LastProp;
}

int IndexOf(int16_t prop)
{
    return prop - prop_payload::FirstProp;
}

int16_t PropAt(int index)
{
    return static_cast<int16_t>(prop_payload::FirstProp + index);
}

QString Name(int16_t prop)
{
    return Text(Of(prop).name);
}

QString UseButtonText(int16_t prop, const QString& target)
{
    return Text(Of(prop).button).arg(target);
}

QString UseChatText(int16_t prop, const QString& user, const QString& target)
{
    // Both arguments are filled in one pass, so a user name that contains "%2" is not filled a
    // second time.
    return Text(Of(prop).chat).arg(user, target);
}

QString LabelText(int16_t prop)
{
    return Text(Of(prop).label);
}

int32_t LabelColour(int16_t prop)
{
    return Of(prop).labelColour;
}

QString OutOfStockText(int16_t prop)
{
    return QStringLiteral("您的%1已经用完了").arg(Name(prop));
}

int StartStock(int16_t prop)
{
    return Of(prop).startStock;
}

} // namespace prop_catalogue
