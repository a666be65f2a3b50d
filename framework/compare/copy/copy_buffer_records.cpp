#include "copy/copy_buffer_records.h"

namespace opf {

copy_record* copy_buffer::find(std::uint32_t id) const {
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
}

std::vector<copy_record*> copy_buffer::top_records() const {
    std::vector<copy_record*> out;
    out.reserve(top_.size());
    for (const auto& [key, record] : top_) out.push_back(record.get());
    return out;
}

void copy_buffer::add_top(std::unique_ptr<copy_record> r) {
    r->parent = nullptr;
    r->top_key = next_top_key_++;
    const std::uint64_t key = r->top_key;
    top_.emplace(key, std::move(r));
}

std::unique_ptr<copy_record> copy_buffer::take_top(copy_record* r) {
    if (r == nullptr || r->top_key == 0) return nullptr;
    const auto found = top_.find(r->top_key);
    if (found == top_.end()) return nullptr;
    std::unique_ptr<copy_record> taken = std::move(found->second);
    top_.erase(found);
    taken->top_key = 0;
    return taken;
}

}  // namespace opf
