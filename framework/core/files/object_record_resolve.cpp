// Resolving the ids that object and message records left behind, once the
// objects they name exist. Links are made with the raw primitives: no hook
// runs, nothing is recorded, nobody is notified.

#include <algorithm>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "objects/address_sort.h"
#include "objects/back_link_batch.h"
#include "objects/object_impl.h"
#include "objects/object_impl_detail.h"
#include "opf/io_reference_manager.h"
#include "opf/model.h"
#include "opf/large_blocks.h"

namespace opf {
namespace {

constexpr std::uint32_t object_record_resolve_no_object_id = 0xFFFFFFFFu;

// The objects of the model by id, for the millions of look-ups one resolve
// makes: the model's id map is asked once per id, the answer kept in a flat
// table by id. A file's ids are dense; the table reaches no further than the
// model's ids or a few times the look-ups to come (one message's references
// in a large model), and ids beyond it go to the id map each time.
class object_finder {
public:
    object_finder(model& m, std::size_t lookups)
        : model_(m), by_id_(std::min<std::size_t>(std::size_t{m.last_id()} + 1, 4 * lookups + 1024), nullptr) {}

    object_impl* operator()(std::uint32_t id) {
        if (id >= by_id_.size()) return detail::impl(model_.find_object(id));
        object*& known = by_id_[id];
        if (known == nullptr) known = model_.find_object(id);
        return detail::impl(known);
    }

private:
    model& model_;
    // A large model's table takes megabytes: see opf/large_blocks.h.
    std::vector<object*, large_blocks::allocator<object*>> by_id_;
};

// Calls `link` for each link whose object exists, with the object and the id
// the link names, looking each object up once; a link whose object does not
// exist makes `complete` false.
template <class Link>
void for_each_object(std::span<const io_reference_manager::link> links, object_finder& find, bool& complete,
                     Link&& link) {
    for (std::size_t i = 0; i < links.size();) {
        const std::uint32_t object_id = links[i].first;
        object_impl* o = find(object_id);
        if (o == nullptr) complete = false;
        for (; i < links.size() && links[i].first == object_id; ++i)
            if (o != nullptr) link(*o, links[i].second);
    }
}

// Whether a resolved fixup lists its holder among its target's referencing
// objects: a value kept by a history message lives in no object.
bool makes_back_reference(const reference_fixup& fixup) {
    return fixup.target_id != object_record_resolve_no_object_id && !fixup.from_message && fixup.owner != nullptr;
}

// Gives each target of the resolved fixups its referencing objects at once,
// in address order. A column is referenced by its table's three lists of
// columns and by its figure: added one at a time, each list was made,
// grown step by step and put in order again.
void give_back_references(const fixup_list& fixups, object_finder& find) {
    std::uint32_t highest = 0;
    std::size_t count = 0;
    for (const reference_fixup& fixup : fixups) {
        if (!makes_back_reference(fixup)) continue;
        highest = std::max(highest, fixup.target_id);
        ++count;
    }
    if (count == 0) return;
    // The holders grouped by target id; `give` hands one group to its target.
    using holder_list = std::vector<object*, large_blocks::allocator<object*>>;
    holder_list holders(count);
    ascending_runs_scratch<holder_list::iterator> scratch;
    const auto give = [&](std::uint32_t target_id, std::size_t first, std::size_t last) {
        const auto begin = holders.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = holders.begin() + static_cast<std::ptrdiff_t>(last);
        // The objects of a file are allocated one after another: long runs.
        sort_ascending_runs(begin, end, std::less<object*>(), scratch);
        if (object_impl* target = find(target_id)) target->take_referencing_objects(std::span(begin, end));
    };
    // A file's ids are dense, from 1 to about the number of objects: counting
    // groups a million references in two passes. Ids spread far wider than
    // the references (a file from elsewhere) are compared instead.
    if (std::uint64_t{highest} > 4 * std::uint64_t{count} + 1024) {
        std::vector<std::pair<std::uint32_t, object*>> by_target;
        by_target.reserve(count);
        for (const reference_fixup& fixup : fixups)
            if (makes_back_reference(fixup)) by_target.emplace_back(fixup.target_id, fixup.owner);
        std::sort(by_target.begin(), by_target.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : std::less<object*>()(a.second, b.second);
        });
        for (std::size_t i = 0; i < count; ++i) holders[i] = by_target[i].second;
        for (std::size_t first = 0; first < count;) {
            std::size_t last = first + 1;
            while (last < count && by_target[last].first == by_target[first].first) ++last;
            give(by_target[first].first, first, last);
            first = last;
        }
        return;
    }
    // starts[id] is where the group of id begins; once the holders are
    // placed, where it ends.
    std::vector<std::uint32_t, large_blocks::allocator<std::uint32_t>> starts(std::size_t{highest} + 2, 0);
    for (const reference_fixup& fixup : fixups)
        if (makes_back_reference(fixup)) ++starts[std::size_t{fixup.target_id} + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    for (const reference_fixup& fixup : fixups)
        if (makes_back_reference(fixup)) holders[starts[fixup.target_id]++] = fixup.owner;
    std::size_t first = 0;
    for (std::uint32_t id = 0; id <= highest; ++id) {
        const std::size_t last = starts[id];
        if (last > first) give(id, first, last);
        first = last;
    }
}

}  // namespace

void io_reference_manager::link_list::add(std::uint32_t object_id, const std::vector<std::uint32_t>& ids) {
    if (ids.empty()) return;
    if (!links.empty() && links.back().first > object_id) sorted = false;
    for (const std::uint32_t id : ids) links.emplace_back(object_id, id);
}

void io_reference_manager::link_list::sort() {
    if (sorted) return;
    sorted = true;
    // A file's ids are dense, from 1 to about the number of objects: a
    // counting sort puts a million links in order in two passes. Ids spread
    // far wider than the links (a file from elsewhere) are compared instead.
    std::uint32_t highest = 0;
    for (const link& l : links) highest = std::max(highest, l.first);
    if (std::uint64_t{highest} > 4 * std::uint64_t{links.size()} + 1024) {
        std::stable_sort(links.begin(), links.end(), [](const link& a, const link& b) { return a.first < b.first; });
        return;
    }
    std::vector<std::uint32_t, large_blocks::allocator<std::uint32_t>> starts(std::size_t{highest} + 2, 0);
    for (const link& l : links) ++starts[std::size_t{l.first} + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    std::vector<link, large_blocks::allocator<link>> ordered(links.size());
    for (const link& l : links) ordered[starts[l.first]++] = l;
    links = std::move(ordered);
}

void io_reference_manager::add_inherits(std::uint32_t object_id, const std::vector<std::uint32_t>& parent_ids) {
    inherits_.add(object_id, parent_ids);
}

void io_reference_manager::add_observers(std::uint32_t subject_id, const std::vector<std::uint32_t>& observer_ids) {
    observers_.add(subject_id, observer_ids);
}

bool io_reference_manager::has_inherits(std::uint32_t object_id) const {
    inherits_.sort();
    const auto at = std::lower_bound(inherits_.links.begin(), inherits_.links.end(), object_id,
                                     [](const link& l, std::uint32_t id) { return l.first < id; });
    return at != inherits_.links.end() && at->first == object_id;
}

bool io_reference_manager::empty() const {
    return fixups_.empty() && inherits_.links.empty() && observers_.links.empty();
}

void io_reference_manager::clear() {
    fixups_.clear();
    inherits_ = {};
    observers_ = {};
}

bool io_reference_manager::resolve(model& m) {
    bool complete = true;
    // The back-links of the inheritance made here go into their lists once,
    // in address order, when the batch ends; those of the references go in
    // once the references are resolved.
    const back_link_batch links;
    object_finder find(m, fixups_.size() + inherits_.links.size() + observers_.links.size());

    for (reference_fixup& fixup : fixups_) {
        if (fixup.target_id == object_record_resolve_no_object_id) continue;  // saved as "no object"
        // Only reference values leave fixups; the value is the reader's own.
        auto* reference =
            fixup.value != nullptr ? const_cast<reference_property*>(fixup.value->as_reference()) : nullptr;
        object* target = find(fixup.target_id);
        if (reference == nullptr || target == nullptr) {
            complete = false;
            // Left unresolved: it makes no back-reference either.
            fixup.target_id = object_record_resolve_no_object_id;
            continue;
        }
        reference->set_value(target);
    }
    give_back_references(fixups_, find);

    // Ascending object id; the entries of one object in file order. A
    // missing parent, the object itself, a repeated parent and one that
    // would close a cycle change nothing.
    inherits_.sort();
    for_each_object(inherits_.links, find, complete, [&](object_impl& o, std::uint32_t parent_id) {
        object* parent = find(parent_id);
        if (parent == nullptr) {
            complete = false;
            return;
        }
        o.do_add_inherits_from(parent);
    });

    // The observers of one subject are attached in address order, the order
    // the subject keeps them in: each then goes to the end of its list, where
    // in id order each could move all the others (a display entry is watched
    // by every column figure of its diagram).
    observers_.sort();
    std::vector<observer*> watchers;
    ascending_runs_scratch<std::vector<observer*>::iterator> watcher_scratch;
    const auto attach_watchers = [&](object_impl* subject) {
        sort_ascending_runs(watchers.begin(), watchers.end(), std::less<observer*>(), watcher_scratch);
        // The subject's own list: attaching through the object would record
        // an observer message.
        subject->subject_impl::attach_in_order(watchers);
        watchers.clear();
    };
    object_impl* current = nullptr;
    for_each_object(observers_.links, find, complete, [&](object_impl& subject, std::uint32_t observer_id) {
        if (&subject != current) {
            if (current != nullptr) attach_watchers(current);
            current = &subject;
        }
        object* watcher = find(observer_id);
        if (watcher == nullptr) {
            complete = false;
            return;
        }
        watchers.push_back(static_cast<observer*>(watcher));
    });
    if (current != nullptr) attach_watchers(current);

    clear();
    return complete;
}

}  // namespace opf
