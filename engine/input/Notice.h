#pragma once
// A list of subscribers that a notice is delivered to, safe to change while it is being delivered.
#include <functional>
#include <memory>
#include <vector>

namespace mk {

template <class... Args> class Notice {
  public:
    using Callback = std::function<void(Args...)>;

    // Subscribes a callback; returns a token for remove().
    int add(Callback callback) {
        const int token = nextToken_++;
        entries_.push_back(std::make_shared<Entry>(Entry{token, std::move(callback), true}));
        return token;
    }

    bool remove(int token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if ((*it)->token == token) {
                (*it)->active = false;
                entries_.erase(it);
                return true;
            }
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
        Callback callback;
        bool active;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextToken_ = 1;
};

} // namespace mk
