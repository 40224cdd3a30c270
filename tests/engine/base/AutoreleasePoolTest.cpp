/*
 * Checks how reference counts and the shared autorelease pool work together, using objects that
 * count their own destruction, and how log captures nest. Each autorelease owes one release, paid
 * at the next drain. An object added while a drain is under way stays for the following one.
 */
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <functional>

using engine::AutoreleasePool;
using engine::Ref;

namespace {

// Adds to the caller's counter when destroyed, then runs an optional call-back from inside the
// destructor, which lets a test act in the middle of a drain. The counter must outlive the object.
class Probe : public Ref {
public:
    explicit Probe(int* deaths, std::function<void()> onDeath = {}) : deaths_(deaths), onDeath_(std::move(onDeath)) {}
    ~Probe() override
    {
        ++*deaths_;
        if (onDeath_)
            onDeath_();
    }

private:
    int* deaths_;
    std::function<void()> onDeath_;
};

TEST(AutoreleasePool, DrainDropsOneReferencePerAutorelease)
{
    // The pool is shared, so leftovers from earlier tests would spoil the counts below.
    AutoreleasePool::shared().drain();
    const std::size_t live = Ref::liveCount();
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    kept->retain();
    auto* dropped = new Probe(&deaths);
    dropped->autorelease();
    // Autoreleased twice: two references go at the drain.
    auto* twice = new Probe(&deaths);
    // Brings the count to 2, to match the two autoreleases that follow.
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    EXPECT_EQ(AutoreleasePool::shared().size(), 4u);
    EXPECT_EQ(Ref::liveCount(), live + 3);

    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
    // Created with 1, raised to 2 by the retain, lowered to 1 by the drain.
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(AutoreleasePool::shared().size(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(Ref::liveCount(), live);
}

TEST(AutoreleasePool, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain)
{
    int deaths = 0;
    Probe* replacement = nullptr;
    auto* first = new Probe(&deaths, [&] {
        replacement = new Probe(&deaths);
        replacement->autorelease();
    });
    first->autorelease();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 1);
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(AutoreleasePool::shared().size(), 1u);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
}

TEST(LogCapture, KeepsEveryLineWhileAliveAndNests)
{
    engine::LogCapture outer;
    engine::logLine("can not open file %s", "a.png");
    {
        engine::LogCapture inner;
        engine::logLine("border count:%d", 3);
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"border count:3"}));
    }
    engine::logLine("after");
    EXPECT_TRUE(outer.contains("can not open file a.png"));
    EXPECT_TRUE(outer.contains("border count:3"));
    // The line logged while the inner capture was alive reached the outer one as well.
    EXPECT_EQ(outer.lines().size(), 3u);
}

} // namespace
