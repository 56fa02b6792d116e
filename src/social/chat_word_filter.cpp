#include "social/chat_word_filter.h"

#include <array>

namespace {

// Rude words a family table should not have to read. A word that contains
// another comes before it, so that none of it is left behind.
constexpr std::array<const char*, 15> FilteredWords = {
    "他妈的", "妈的", "傻逼", "SB", "操你", "王八蛋", "混蛋", "滚蛋",
    "白痴", "蠢货", "贱人", "脑残", "去死", "废物", "神经病",
};

} // namespace

QString FilterChatText(const QString& text)
{
    QString cleaned = text;
    for (const char* word : FilteredWords)
        cleaned.remove(QString::fromUtf8(word), Qt::CaseSensitive);
    return cleaned;
}
