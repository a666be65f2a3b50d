#include "com/collection.h"

namespace tpx {
namespace {

class CollectionSnapshotCursor final : public qm::automation::Enumerator {
public:
    explicit CollectionSnapshotCursor(std::vector<qm::automation::DispatchPtr> items) : items_(std::move(items)) {}

    bool next(qm::automation::Variant& item) override {
        if (position_ >= items_.size()) return false;
        item = qm::automation::Variant::ofObject(items_[position_++]);
        return true;
    }
    void reset() override { position_ = 0; }

private:
    std::vector<qm::automation::DispatchPtr> items_;
    std::size_t position_ = 0;
};

}  // namespace

qm::automation::DispatchPtr CollectionItems::at(std::int32_t index) const {
    if (index < 1 || index > count()) return nullptr;
    return items_[static_cast<std::size_t>(index - 1)];
}

std::unique_ptr<qm::automation::Enumerator> CollectionItems::enumerator() const {
    return std::make_unique<CollectionSnapshotCursor>(items_);
}

}  // namespace tpx
