#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared flag that outlives an object so that weak references can tell it is gone.
struct LifeToken {
    bool alive = true;
};

// Base of every scene object and component: a unique id in creation order and a life token.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique, increasing in creation order; larger means created later.
    std::int64_t InstanceId() const { return instanceId; }
    const std::shared_ptr<LifeToken>& Life() const { return life; }

private:
    std::int64_t instanceId;
    std::shared_ptr<LifeToken> life;
};

// Weak reference: reads as empty once the object it points at has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), life(object ? object->Life() : nullptr) {}

    T* Get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

}  // namespace engine
