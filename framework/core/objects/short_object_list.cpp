#include "objects/short_object_list.h"

#include <cstring>
#include <new>

namespace opf {

void short_object_list::insert(std::size_t index, object* o) {
    if (size_ == capacity_) {
        const std::uint32_t capacity = capacity_ * 2;
        auto** entries = static_cast<object**>(::operator new(capacity * sizeof(object*)));
        std::memcpy(entries, data(), size_ * sizeof(object*));
        release();
        many_ = entries;
        capacity_ = capacity;
    }
    object** entries = data();
    std::memmove(entries + index + 1, entries + index, (size_ - index) * sizeof(object*));
    entries[index] = o;
    ++size_;
}

void short_object_list::erase(std::size_t index) {
    object** entries = data();
    std::memmove(entries + index, entries + index + 1, (size_ - index - 1) * sizeof(object*));
    --size_;
}

void short_object_list::clear() {
    release();
    capacity_ = in_place;
    one_ = nullptr;
    size_ = 0;
}

void short_object_list::release() {
    if (capacity_ != in_place) ::operator delete(many_);
}

}  // namespace opf
