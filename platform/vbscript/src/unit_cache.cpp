#include "unit_cache.h"

#include "interpreter.h"

namespace qm::vbscript::detail {

std::shared_ptr<ProgramUnit> UnitCache::find(const Program* program) {
    const auto found = byProgram_.find(program);
    if (found == byProgram_.end()) return nullptr;
    recent_.splice(recent_.begin(), recent_, found->second);
    return *found->second;
}

void UnitCache::insert(std::shared_ptr<ProgramUnit> unit) {
    const Program* program = unit->program.get();
    textBytes_ += program->source().size();
    recent_.push_front(std::move(unit));
    byProgram_[program] = recent_.begin();
    while (recent_.size() > 1 && (recent_.size() > kMaxUnits || textBytes_ > kMaxTextBytes)) {
        const Program* oldest = recent_.back()->program.get();
        textBytes_ -= oldest->source().size();
        byProgram_.erase(oldest);
        recent_.pop_back();
    }
}

void UnitCache::clear() noexcept {
    byProgram_.clear();
    recent_.clear();
    textBytes_ = 0;
}

}  // namespace qm::vbscript::detail
