#include "qm/vbscript/program_cache.h"

#include <atomic>

namespace qm::vbscript {

namespace {
std::atomic<std::uint64_t> parses{0};
}  // namespace

ProgramCache::ProgramCache(std::size_t maxPrograms, std::size_t maxTextBytes)
    : maxPrograms_(maxPrograms), maxTextBytes_(maxTextBytes) {}

ProgramCache& ProgramCache::global() {
    static ProgramCache cache;
    return cache;
}

std::uint64_t ProgramCache::parseCount() noexcept { return parses.load(std::memory_order_relaxed); }

ParseResult ProgramCache::get(std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(text);
        if (found != entries_.end()) {
            recent_.splice(recent_.begin(), recent_, found->second.recent);
            return ParseResult{found->second.program, std::nullopt};
        }
    }
    // Parse outside the lock: another thread may parse the same text meanwhile,
    // and the first to insert wins; both results are equivalent.
    parses.fetch_add(1, std::memory_order_relaxed);
    ParseResult result = parse(text);
    if (!result) return result;

    std::lock_guard lock(mutex_);
    const std::string_view key = result.program->source();
    const auto found = entries_.find(key);
    if (found != entries_.end()) return ParseResult{found->second.program, std::nullopt};
    recent_.push_front(key);
    entries_.emplace(key, Entry{result.program, recent_.begin()});
    textBytes_ += key.size();
    evictOverflow();
    return result;
}

void ProgramCache::evictOverflow() {
    while (!recent_.empty() && (entries_.size() > maxPrograms_ || textBytes_ > maxTextBytes_)) {
        const std::string_view oldest = recent_.back();
        textBytes_ -= oldest.size();
        recent_.pop_back();
        entries_.erase(oldest);  // the view stays valid until the entry (and its program) goes
    }
}

void ProgramCache::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    recent_.clear();
    textBytes_ = 0;
}

std::size_t ProgramCache::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace qm::vbscript
