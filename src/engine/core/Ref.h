#pragma once
// Weak handles to scene objects and components. Anything held across a wait (a routine that remembers
// a fish, a tween's target) holds a Ref, which turns null once its object is destroyed.
#include <memory>

namespace engine {

/// The shared flag an object owns; refs watch it.
using LifeToken = std::shared_ptr<int>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p, const LifeToken& token) : ptr_(p), token_(token) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), token_(o.token_) {}
    /// The object, or nullptr once it has been destroyed.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace engine
