#pragma once
// Weak references to scene objects and components: empty once the target is destroyed.
#include <memory>

namespace mk {

// Shared by an object and every Ref to it; `alive` turns false when the object is destroyed.
struct Anchor {
    bool alive = true;
};
using AnchorPtr = std::shared_ptr<Anchor>;

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, AnchorPtr anchor) : target_(target), anchor_(std::move(anchor)) {}
    // Any object or component carries its own anchor.
    template <class U> Ref(U* target) requires requires(U* u) {
        u->anchor();
    } : target_(target), anchor_(target ? target->anchor() : nullptr) {
    }
    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : target_(other.rawUnchecked()),
                                                                      anchor_(other.anchorPtr()) {}

    T* get() const { return valid() ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return valid(); }
    bool valid() const { return target_ && anchor_ && anchor_->alive; }
    void reset() {
        target_ = nullptr;
        anchor_.reset();
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    T* rawUnchecked() const { return target_; }
    const AnchorPtr& anchorPtr() const { return anchor_; }

  private:
    T* target_ = nullptr;
    AnchorPtr anchor_;
};

} // namespace mk
