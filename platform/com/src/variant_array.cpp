#include "qm/automation/variant_array.h"

#include <iterator>
#include <limits>
#include <new>
#include <utility>

#include "qm/automation/release_queue.h"
#include "qm/automation/script_error.h"
#include "qm/automation/script_memory.h"

namespace qm::automation {
namespace {

// Beyond this many elements an array is refused as "Out of memory" instead of
// letting a script's ReDim take the process down.
constexpr std::size_t kMaxElements = std::size_t{1} << 28;

std::size_t elementCount(const std::vector<ArrayBound>& bounds) {
    if (bounds.empty()) return 0;
    std::size_t total = 1;
    for (const ArrayBound& bound : bounds) {
        if (bound.count < 0) raise(RuntimeError::SubscriptOutOfRange);
        // Only the upper bound must stay representable for UBound.
        if (static_cast<std::int64_t>(bound.lower) + bound.count - 1 > std::numeric_limits<std::int32_t>::max()) {
            raise(RuntimeError::SubscriptOutOfRange);
        }
        if (bound.count != 0 && total > kMaxElements / static_cast<std::size_t>(bound.count)) {
            raise(RuntimeError::OutOfMemory);
        }
        total *= static_cast<std::size_t>(bound.count);
    }
    if (total > kMaxElements) raise(RuntimeError::OutOfMemory);
    return total;
}

// Asks the budget for `count` elements; 7 when they would not fit.
void ensureRoomForElements(std::size_t count) {
    try {
        script_memory::ensureRoom(count * sizeof(Variant));
    } catch (const std::bad_alloc& failure) {
        throw script_memory::outOfMemoryError(failure);
    }
}

std::vector<Variant> emptyElements(std::size_t count) {
    ensureRoomForElements(count);
    try {
        return std::vector<Variant>(count);
    } catch (const std::bad_alloc&) {
        raise(RuntimeError::OutOfMemory);
    }
}

}  // namespace

VariantArray::VariantArray(std::vector<ArrayBound> bounds, bool fixed) : bounds_(std::move(bounds)), fixed_(fixed) {
    elements_ = emptyElements(elementCount(bounds_));
    accountStorage();
}

VariantArray::VariantArray(const VariantArray& other) : bounds_(other.bounds_), fixed_(other.fixed_) {
    ensureRoomForElements(other.elements_.size());
    elements_ = other.elements_;
    accountStorage();
}

VariantArray::VariantArray(VariantArray&& other) noexcept
    : bounds_(std::move(other.bounds_)),
      elements_(std::move(other.elements_)),
      fixed_(other.fixed_),
      locks_(other.locks_),
      charged_(std::exchange(other.charged_, 0)) {
    other.elements_.clear();
}

VariantArray::~VariantArray() {
    release_queue::destroyElements(elements_);
    script_memory::release(charged_);
}

VariantArray& VariantArray::operator=(const VariantArray& other) {
    if (this != &other) {
        ensureRoomForElements(other.elements_.size());
        std::vector<Variant> released = std::exchange(elements_, other.elements_);
        bounds_ = other.bounds_;
        fixed_ = other.fixed_;
        locks_ = 0;
        accountStorage();
    }
    return *this;
}

VariantArray& VariantArray::operator=(VariantArray&& other) noexcept {
    if (this != &other) {
        // What this held goes once the array is consistent again.
        std::vector<Variant> released = std::exchange(elements_, std::move(other.elements_));
        other.elements_.clear();
        bounds_ = std::move(other.bounds_);
        fixed_ = other.fixed_;
        locks_ = other.locks_;
        script_memory::release(charged_);
        charged_ = std::exchange(other.charged_, 0);
        release_queue::destroyElements(released);
    }
    return *this;
}

VariantArray VariantArray::fromElements(std::vector<Variant> elements) {
    VariantArray array;
    array.bounds_.push_back(ArrayBound{0, static_cast<std::int32_t>(elements.size())});
    array.elements_ = std::move(elements);
    array.accountStorage();
    return array;
}

void VariantArray::accountStorage() noexcept {
    const std::size_t now = elements_.capacity() * sizeof(Variant);
    if (now > charged_) {
        script_memory::charge(now - charged_);
    } else {
        script_memory::release(charged_ - now);
    }
    charged_ = now;
}

std::int32_t VariantArray::lowerBound(std::int32_t dimension) const {
    if (dimension < 1 || dimension > dimensionCount()) raise(RuntimeError::SubscriptOutOfRange);
    return bounds_[static_cast<std::size_t>(dimension - 1)].lower;
}

std::int32_t VariantArray::upperBound(std::int32_t dimension) const {
    if (dimension < 1 || dimension > dimensionCount()) raise(RuntimeError::SubscriptOutOfRange);
    return bounds_[static_cast<std::size_t>(dimension - 1)].upper();
}

std::size_t VariantArray::offsetOf(std::span<const std::int32_t> indices) const {
    if (indices.size() != bounds_.size() || bounds_.empty()) raise(RuntimeError::SubscriptOutOfRange);
    std::size_t offset = 0;
    std::size_t stride = 1;
    for (std::size_t d = 0; d < bounds_.size(); ++d) {
        const std::int64_t relative = static_cast<std::int64_t>(indices[d]) - bounds_[d].lower;
        if (relative < 0 || relative >= bounds_[d].count) raise(RuntimeError::SubscriptOutOfRange);
        offset += static_cast<std::size_t>(relative) * stride;
        stride *= static_cast<std::size_t>(bounds_[d].count);
    }
    return offset;
}

const Variant& VariantArray::at(std::span<const std::int32_t> indices) const { return elements_[offsetOf(indices)]; }

Variant& VariantArray::at(std::span<const std::int32_t> indices) { return elements_[offsetOf(indices)]; }

// ReDim and Erase release the old elements only when the array is consistent
// again: releasing an object may run code that uses this array.

void VariantArray::redim(std::vector<ArrayBound> bounds, bool preserve) {
    if (fixed_ || isLocked()) raise(RuntimeError::ArrayFixedOrLocked);
    const std::size_t count = elementCount(bounds);
    std::vector<Variant> released;
    if (preserve && !bounds_.empty()) {
        // Storage order keeps the last dimension outermost, so only it may change.
        if (bounds.size() != bounds_.size()) raise(RuntimeError::SubscriptOutOfRange);
        for (std::size_t d = 0; d + 1 < bounds.size(); ++d) {
            if (bounds[d] != bounds_[d]) raise(RuntimeError::SubscriptOutOfRange);
        }
        if (count > elements_.capacity()) ensureRoomForElements(count);
        try {
            if (count < elements_.size()) {
                const auto dropped = elements_.begin() + static_cast<std::ptrdiff_t>(count);
                released.assign(std::make_move_iterator(dropped), std::make_move_iterator(elements_.end()));
            }
            elements_.resize(count);
        } catch (const std::bad_alloc&) {
            raise(RuntimeError::OutOfMemory);
        }
    } else {
        released = std::exchange(elements_, emptyElements(count));
    }
    bounds_ = std::move(bounds);
    accountStorage();
}

void VariantArray::erase() {
    if (isLocked()) raise(RuntimeError::ArrayFixedOrLocked);
    std::vector<Variant> released;
    if (fixed_) {
        released = std::exchange(elements_, emptyElements(elements_.size()));
    } else {
        released.swap(elements_);
        bounds_.clear();
    }
    accountStorage();
}

bool operator==(const VariantArray& a, const VariantArray& b) {
    return a.bounds_ == b.bounds_ && a.elements_ == b.elements_;
}

}  // namespace qm::automation
