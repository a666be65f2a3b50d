#include "objects/sole_or_list.h"

namespace opf {

bool sole_or_list::insert(object* o, bool batched) {
    // A null entry could not be told from an empty word: it takes a list.
    if (word_ == nullptr && o != nullptr) {
        word_ = o;
        return false;
    }
    bool first_in_batch = false;
    if (!is_list()) {
        auto list = std::make_unique<back_link_list>();
        if (word_ != nullptr && batched) {
            first_in_batch = list->insert_batched(word_);
        } else if (word_ != nullptr) {
            list->insert(word_);
        }
        word_ = reinterpret_cast<object*>(reinterpret_cast<std::uintptr_t>(list.release()) | list_mark);
    }
    if (!batched) {
        list()->insert(o);
        return false;
    }
    return list()->insert_batched(o) || first_in_batch;
}

void sole_or_list::assign_in_order(std::span<object* const> in_address_order) {
    if (in_address_order.empty()) return;
    if (in_address_order.size() == 1) {
        word_ = in_address_order.front();
        return;
    }
    auto* l = new back_link_list(in_address_order);
    word_ = reinterpret_cast<object*>(reinterpret_cast<std::uintptr_t>(l) | list_mark);
}

void sole_or_list::erase_one(const object* o) {
    if (!is_list()) {
        if (word_ == o) word_ = nullptr;
        return;
    }
    back_link_list* l = list();
    l->erase_one(o);
    if (l->empty()) clear();
}

std::vector<object*> sole_or_list::in_order() const {
    if (is_list()) return list()->in_order();
    if (word_ != nullptr) return {word_};
    return {};
}

void sole_or_list::clear() {
    if (is_list()) delete list();
    word_ = nullptr;
}

}  // namespace opf
