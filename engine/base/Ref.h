#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// factories hand that reference to the autorelease pool, which drops it after the frame.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

    // Objects alive right now; tests use it to prove a screen change leaks nothing.
    static std::size_t liveCount();

private:
    unsigned refs_ = 1;
};

// Releases everything added since the last drain; the director drains it after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* object);
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

// Points field at value: the new object is retained and the old one released.
template <class T>
void setRetained(T*& field, T* value)
{
    if (field == value)
        return;
    if (value)
        value->retain();
    if (field)
        field->release();
    field = value;
}

// The factory shape: a new T, initialised with args and handed to the pool; null (and
// nothing left behind) when init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
