#pragma once
// The history of what the user selected, walked by Previous Selection and
// Next Selection. `back` holds the selections made, its top being the current
// one; `forward` the ones Previous Selection stepped away from. Entries keep
// object ids, not pointers, so that an entry whose objects were deleted since
// is simply skipped. Neither stack has a limit.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {

struct SelectionHistoryItem {
    std::uint32_t objectId = 0;
    const void* subItem = nullptr;  // a displayed item inside a diagram symbol, or null
    int propertyId = 0;

    bool operator==(const SelectionHistoryItem&) const = default;
};

struct SelectionHistoryEntry {
    std::vector<SelectionHistoryItem> items;
    std::uint32_t modelViewId = 0;  // the diagram's model view; 0 outside a diagram
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::int32_t magnification = 100;
};

// What re-selecting an entry selects in the current model.
struct ResolvedSelection {
    std::vector<opf::object*> objects;
    bool subItemFlag = false;
    const void* subItem = nullptr;
    int propertyId = 0;
};

class SelectionHistory {
public:
    // Re-selects an entry; true when something was selected.
    using Apply = std::function<bool(const SelectionHistoryEntry&)>;

    // Records a selection of objects; an empty list records nothing. A
    // drawable's item carries no property id.
    void recordSelection(const std::vector<opf::object*>& objects, std::uint32_t modelViewId, int propertyId,
                         std::int32_t magnification, std::int32_t originX, std::int32_t originY);
    // Records one displayed item inside a symbol.
    void recordSubItemSelection(const opf::object* object, const void* subItem, std::uint32_t modelViewId,
                                std::int32_t magnification, std::int32_t originX, std::int32_t originY);

    // The objects of the entry that still exist in the model; false when
    // nothing of it is left.
    static bool resolve(const SelectionHistoryEntry& entry, const opf::model* model, ResolvedSelection& out);

    // Next Selection: re-selects forward entries, from the top, until one
    // succeeds; each tried entry moves to `back`.
    void goNext(const Apply& apply);
    // Previous Selection. With nothing selected now, re-selects the top of
    // `back` and moves nothing; otherwise re-selects the entries below the
    // top until one succeeds, each step moving the top to `forward`.
    void goPrevious(bool nothingSelected, const Apply& apply);

    bool canGoNext() const { return !forward_.empty(); }
    bool canGoPrevious(bool nothingSelected) const { return nothingSelected ? !back_.empty() : canGoBack(); }
    bool canGoBack() const { return back_.size() >= 2; }
    void clear();

    // Bottom first.
    const std::vector<std::unique_ptr<SelectionHistoryEntry>>& back() const { return back_; }
    const std::vector<std::unique_ptr<SelectionHistoryEntry>>& forward() const { return forward_; }

private:
    void push(std::unique_ptr<SelectionHistoryEntry> entry);

    std::vector<std::unique_ptr<SelectionHistoryEntry>> back_;
    std::vector<std::unique_ptr<SelectionHistoryEntry>> forward_;
};

}  // namespace qm::shell
