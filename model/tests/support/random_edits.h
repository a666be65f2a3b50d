#pragma once
// The steps random-edit tests share: an edit in a transaction of its own,
// undo and redo of the last edit giving the same bytes, and undo of all the
// edits giving the starting bytes (redo of all, the end).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "object_test_model.h"
#include "opf/model.h"

namespace nbx_test {

// The seeds a random-edit test walks: its own `first` to `last`, or those
// QM_RANDOM_EDIT_SEEDS gives ("LAST" or "FIRST-LAST"), to hunt over many more
// seeds than a run of the suite affords.
inline std::pair<std::uint32_t, std::uint32_t> randomEditSeeds(std::uint32_t first, std::uint32_t last) {
    const char* text = std::getenv("QM_RANDOM_EDIT_SEEDS");
    if (text == nullptr || *text == '\0') return {first, last};
    char* end = nullptr;
    const unsigned long a = std::strtoul(text, &end, 10);
    if (*end == '-')
        return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(std::strtoul(end + 1, nullptr, 10))};
    return {first, static_cast<std::uint32_t>(a)};
}

// A refused edit takes back only itself.
inline void runEditAlone(object_test_model& m, const std::string& name, const std::function<bool()>& edit) {
    opf::model& model = m.model();
    model.begin_transaction(name);
    const bool done = edit();
    if (!done && model.in_transaction()) model.rollback_all_transactions();
    if (model.in_transaction()) model.end_transaction();
}

inline bool undoAndRedoReplayTheLastEdit(object_test_model& m) {
    opf::model& model = m.model();
    if (!model.can_undo()) return true;
    const std::string now = m.bytes();
    model.undo();
    if (!model.can_redo()) return false;
    model.redo();
    return m.bytes() == now;
}

inline std::size_t undoDepth(const object_test_model& m) {
    opf::transaction_names names;
    m.model().undo_names(names, -1);
    return names.size();
}

// Undoes every edit after the first `kept` undo steps and compares with
// `start` (without the id counter), then redoes them all and compares with
// the bytes before.
inline ::testing::AssertionResult undoAllAndRedoAll(object_test_model& m, std::size_t kept, const std::string& start) {
    const std::string end = m.bytes();
    for (std::size_t undone = undoDepth(m) - kept; undone > 0; --undone) m.model().undo();
    if (m.bytesWithoutIdCounter() != start) return ::testing::AssertionFailure() << "undo all does not give the start";
    while (m.model().can_redo()) m.model().redo();
    if (m.bytes() != end) return ::testing::AssertionFailure() << "redo all does not give the end";
    return ::testing::AssertionSuccess();
}

}  // namespace nbx_test
