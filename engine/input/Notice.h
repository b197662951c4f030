#pragma once
// A list of subscribers that a notice is delivered to, safe to change while it is being delivered.
#include <functional>
#include <memory>
#include <vector>

namespace mk {

template <class... Args> class Notice {
public:
    using Callback = std::function<void(Args...)>;

    // Subscribes a callback; `owner` lets an object take its subscription away by identity.
    // Returns a token for remove().
    int add(Callback callback, const void* owner = nullptr) {
        const int token = nextToken_++;
        entries_.push_back(std::make_shared<Entry>(Entry{token, owner, std::move(callback), true}));
        return token;
    }

    bool remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) return erase(it);
        return false;
    }

    // Takes away the owner's most recent subscription (one, like removing one delegate).
    bool removeOwner(const void* owner) {
        if (!owner) return false;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if ((*it)->owner == owner) return erase(std::next(it).base());
        return false;
    }

    // Subscribers added during delivery wait for the next notice; removed ones are not called.
    void fire(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot)
            if (entry->active) entry->callback(args...);
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        int token;
        const void* owner;
        Callback callback;
        bool active;
    };
    bool erase(typename std::vector<std::shared_ptr<Entry>>::iterator it) {
        (*it)->active = false;
        entries_.erase(it);
        return true;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextToken_ = 1;
};

} // namespace mk
