#include "engine/base/Ref.h"

#include <cassert>

namespace engine {

namespace {
std::size_t g_live = 0;
}

Ref::Ref() { ++g_live; }

Ref::~Ref() { --g_live; }

void Ref::retain()
{
    assert(refs_ > 0);
    ++refs_;
}

void Ref::release()
{
    assert(refs_ > 0);
    if (--refs_ == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

std::size_t Ref::liveCount() { return g_live; }

AutoreleasePool::AutoreleasePool()
{
    // Reserve once so that a steady frame that autoreleases a few objects does not allocate.
    objects_.reserve(256);
    draining_.reserve(256);
}

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain()
{
    // Releasing may autorelease more objects (a destructor creating a replacement); those
    // wait for the next drain instead of invalidating the loop.
    draining_.swap(objects_);
    for (Ref* object : draining_)
        object->release();
    draining_.clear();
}

} // namespace engine
