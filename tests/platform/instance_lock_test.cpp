/*
 * Checks InstanceLock, which is given a lock name and reports through PreviousInstance whether
 * another live InstanceLock already holds that name.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

namespace {

TEST(InstanceLock, OnlyTheFirstInstanceRuns)
{
    const QString name = QStringLiteral("instance-lock-test.lock");
    InstanceLock first(name);
    EXPECT_FALSE(first.PreviousInstance());
    EXPECT_FALSE(first.PreviousInstance()) << "asking again does not see itself";
    {
        InstanceLock second(name);
        EXPECT_TRUE(second.PreviousInstance());
    }
    // The second lock going away must not free the first's hold.
    InstanceLock third(name);
    EXPECT_TRUE(third.PreviousInstance()) << "the first still holds the lock";
}

TEST(InstanceLock, LockIsFreeAgainOnceItsHolderIsGone)
{
    // Uses a name of its own, so the first test's lock cannot affect this one.
    const QString name = QStringLiteral("instance-lock-release.lock");
    {
        InstanceLock holder(name);
        ASSERT_FALSE(holder.PreviousInstance());
    }
    InstanceLock next(name);
    EXPECT_FALSE(next.PreviousInstance());
}

} // namespace
