#pragma once
// The units of Execute code that declares procedures or classes inside a
// procedure, kept for the next run of the same text. Like the parse cache it
// keeps the most recently used ones, up to a count and a total text size; a
// unit still in use (by the procedures and classes it defined) lives on in
// its users when the cache lets it go.

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

namespace qm::vbscript {
class Program;
}

namespace qm::vbscript::detail {

struct ProgramUnit;

class UnitCache {
public:
    static constexpr std::size_t kMaxUnits = 256;
    static constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;

    // The unit of `program`, now the most recently used; null when not kept.
    std::shared_ptr<ProgramUnit> find(const Program* program);
    void insert(std::shared_ptr<ProgramUnit> unit);
    void clear() noexcept;

private:
    std::list<std::shared_ptr<ProgramUnit>> recent_;  // most recently used first
    std::unordered_map<const Program*, std::list<std::shared_ptr<ProgramUnit>>::iterator> byProgram_;
    std::size_t textBytes_ = 0;
};

}  // namespace qm::vbscript::detail
