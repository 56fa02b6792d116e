#include "social/chat_word_filter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* text;
    const char* cleaned;
};

TEST(FilterChatText, RemovesEveryListedWordWhereverItStands)
{
    const FilterCase cases[] = {
        {"你好", "你好"},
        {"", ""},
        {"你这个傻逼", "你这个"},
        {"傻逼傻逼傻逼", ""},
        {"滚蛋吧混蛋", "吧"},
        {"王八蛋", ""},
        {"他妈的真慢", "真慢"},
        // The longer word goes first: nothing of it is left behind.
        {"他妈的", ""},
        // Each word works on what the one before left: the middle word goes,
        // its sides meet, and the next word takes them.
        {"妈他妈的的", ""},
        // Case counts.
        {"SB sb Sb", " sb Sb"},
        {"白痴蠢货贱人脑残去死废物神经病操你", ""},
        {"神经 病", "神经 病"},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(FilterChatText(QString::fromUtf8(c.text)), QString::fromUtf8(c.cleaned)) << c.text;
}

} // namespace
