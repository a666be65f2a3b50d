#pragma once
// Arrays of Variants as VBScript has them: any number of dimensions, each with
// its own lower bound (VBScript itself always uses 0, hosts may hand out other
// bounds), fixed (`Dim a(3)`) or dynamic (`Dim a()` / `ReDim`).
//
// Elements are stored with the FIRST index varying fastest, as automation
// arrays are, so `For Each` visits a(0,0), a(1,0), a(0,1)... and
// `ReDim Preserve`, which may change only the last dimension, keeps every
// element where it is.
//
// An array is locked while references into it are alive (an element passed
// ByRef, a For Each over it); ReDim and Erase then raise 10 "This array is
// fixed or temporarily locked", as they do for a fixed array.
//
// The element storage counts against the scripts' memory budget
// (script_memory.h); an array that would not fit raises 7 before it is made.

#include <cstdint>
#include <span>
#include <vector>

#include "qm/automation/variant.h"

namespace qm::automation {

struct ArrayBound {
    std::int32_t lower = 0;
    std::int32_t count = 0;  // number of elements; 0 gives UBound = lower - 1
    std::int32_t upper() const noexcept { return lower + count - 1; }
    friend bool operator==(ArrayBound, ArrayBound) = default;
};

class VariantArray {
public:
    // A dynamic array with no dimensions yet: `Dim a()` before any ReDim.
    VariantArray() = default;
    // A copy is never locked (the locks belong to the original's users).
    VariantArray(const VariantArray& other);
    VariantArray& operator=(const VariantArray& other);
    VariantArray(VariantArray&& other) noexcept;
    VariantArray& operator=(VariantArray&& other) noexcept;
    // Its elements may hold the last references to other arrays and objects,
    // nested as deep as a script likes: they go without a recursion per
    // level (release_queue.h).
    ~VariantArray();
    // Raises 9 for a negative count and 7 when the elements do not fit in
    // memory or in the scripts' memory budget.
    VariantArray(std::vector<ArrayBound> bounds, bool fixed);
    // A one-dimensional dynamic array from 0, as Array(...) and Split make it.
    static VariantArray fromElements(std::vector<Variant> elements);

    std::int32_t dimensionCount() const noexcept { return static_cast<std::int32_t>(bounds_.size()); }
    const std::vector<ArrayBound>& bounds() const noexcept { return bounds_; }
    // LBound / UBound; `dimension` counts from 1. Raises 9 for a dimension the
    // array does not have (also for every dimension of an unallocated array).
    std::int32_t lowerBound(std::int32_t dimension = 1) const;
    std::int32_t upperBound(std::int32_t dimension = 1) const;

    bool isFixed() const noexcept { return fixed_; }
    bool isLocked() const noexcept { return locks_ > 0; }
    void lock() noexcept { ++locks_; }
    void unlock() noexcept {
        if (locks_ > 0) --locks_;
    }

    // Element by indices, one per dimension; raises 9 for a wrong number of
    // indices or an index outside its bounds.
    const Variant& at(std::span<const std::int32_t> indices) const;
    Variant& at(std::span<const std::int32_t> indices);

    // All elements in storage order (first index fastest).
    std::span<const Variant> elements() const noexcept { return elements_; }
    std::span<Variant> elements() noexcept { return elements_; }

    // ReDim: new bounds; with `preserve` only the last dimension may change
    // (9 otherwise) and the kept elements keep their values, else every element
    // is Empty. Raises 10 for a fixed or locked array.
    void redim(std::vector<ArrayBound> bounds, bool preserve);
    // Erase: a fixed array keeps its shape with every element reset to Empty; a
    // dynamic one loses its elements and dimensions. Raises 10 while locked.
    void erase();

    // Same bounds and equal elements (Variant's exact equality).
    friend bool operator==(const VariantArray& a, const VariantArray& b);

private:
    friend class ArrayHandle;  // a script-level copy of a fixed array is dynamic

    std::size_t offsetOf(std::span<const std::int32_t> indices) const;
    // Counts the storage of the elements against the scripts' memory budget
    // as it is now.
    void accountStorage() noexcept;

    std::vector<ArrayBound> bounds_;
    std::vector<Variant> elements_;
    bool fixed_ = false;
    std::uint32_t locks_ = 0;
    std::size_t charged_ = 0;  // the bytes of elements_ the budget counts
};

// Keeps an array locked for a scope (For Each, ByRef element arguments).
class ArrayLock {
public:
    explicit ArrayLock(VariantArray& array) noexcept : array_(&array) { array_->lock(); }
    ArrayLock(const ArrayLock&) = delete;
    ArrayLock& operator=(const ArrayLock&) = delete;
    ~ArrayLock() { array_->unlock(); }

private:
    VariantArray* array_;
};

}  // namespace qm::automation
