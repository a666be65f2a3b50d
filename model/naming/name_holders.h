#pragma once
// The members of one name scope that hold one name. Nearly always there is
// one (names are unique in their scope but while the user has two alike), so
// the first holder is kept in place and only a second one makes a list: a
// model of a million columns keeps a million of these.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace nbx::naming {

class name_holders {
public:
    // Object ids; 0 is no object's.
    void add(std::uint32_t id) {
        if (first_ == 0) {
            first_ = id;
            return;
        }
        if (more_ == nullptr) more_ = std::make_unique<std::vector<std::uint32_t>>();
        more_->push_back(id);
    }

    // Takes every entry of the id out; false when there was none. The others
    // keep their order.
    bool remove(std::uint32_t id) {
        bool removed = false;
        if (more_ != nullptr) {
            removed = std::erase(*more_, id) != 0;
        }
        if (first_ == id) {
            removed = true;
            first_ = 0;
            if (more_ != nullptr && !more_->empty()) {
                first_ = more_->front();
                more_->erase(more_->begin());
            }
        }
        if (more_ != nullptr && more_->empty()) more_.reset();
        return removed;
    }

    bool empty() const { return first_ == 0; }
    std::size_t size() const { return first_ == 0 ? 0 : 1 + (more_ != nullptr ? more_->size() : 0); }

    // Calls f(id) for each holder, in the order they were added.
    template <class F>
    void for_each(F&& f) const {
        if (first_ == 0) return;
        f(first_);
        if (more_ != nullptr)
            for (const std::uint32_t id : *more_) f(id);
    }

private:
    std::uint32_t first_ = 0;
    std::unique_ptr<std::vector<std::uint32_t>> more_;
};

}  // namespace nbx::naming
