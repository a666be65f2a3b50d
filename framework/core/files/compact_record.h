#pragma once
// Private to the library: the compact form of a binary model file's object
// tree. Files written before it hold the tree as fixed-size object records
// (four bytes for every id, count and mark); a model of ten thousand tables
// spent most of its file on them, above all on the two dozen marks that
// every column carries alike. The compact tree holds each distinct set of
// marks once and writes every id, count and type in as few bytes as it
// needs (files/compact_numbers.h):
//
//   u32 marker 0xFFFFFFFF   (where the older form has the root's id, which is
//                            never 0xFFFFFFFF: it tells the two apart)
//   number form             (1; a reader refuses any other)
//   number set count, each set: number n, n ids as steps from the one
//                            before (the first from 0)
//   the root's record, and inside it its sub-tree:
//     id as a step from the id of the record written before (the first from 0)
//     number value count, each value: property id as a step from the one
//                            before (the first from 0), then the value
//                            (files/compact_values.h; its references are
//                            steps, the first from the id the property's
//                            values referred to last in the file, or from
//                            the record's id)
//     number of the object's set of marks (0: none; k: the k-th set)
//     number inherits-from count, each id a step from the inherits-from id
//                            written just before in the file (the first
//                            from 0): objects of a kind share their template
//     number observer count, each id a step from the one before (the first
//                            from the record's id)
//     number child count, each child: meta type id as a step from the one
//                            before (the first from 0), its record
//
// The history record and every other record stay as they are.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace opf::compact_tree {

constexpr std::uint32_t marker = 0xFFFFFFFFu;
constexpr std::uint32_t form = 1;

// The ids the next steps start from, carried through the whole tree.
struct steps {
    std::uint32_t id = 0;      // the record written last
    std::uint32_t parent = 0;  // the inherits-from entry written last
    // The object each property's values referred to last; a property not
    // met yet starts from the record's own id. Asked for every value of a
    // file, so the ids the meta models use are looked up by place.
    std::uint32_t& reference_base(std::uint32_t property_id, std::uint32_t record_id) {
        if (property_id >= by_place_limit) return referred.try_emplace(property_id, record_id).first->second;
        if (property_id >= referred_by_place.size()) {
            const std::size_t size = std::max<std::size_t>(property_id + 1, referred_by_place.size() * 2);
            referred_by_place.resize(size);
            met.resize(size, 0);
        }
        if (met[property_id] == 0) {
            met[property_id] = 1;
            referred_by_place[property_id] = record_id;
        }
        return referred_by_place[property_id];
    }

private:
    // A damaged file may name any id: those beyond are kept in the map.
    static constexpr std::uint32_t by_place_limit = 0x10000;
    std::vector<std::uint32_t> referred_by_place;
    std::vector<std::uint8_t> met;
    std::unordered_map<std::uint32_t, std::uint32_t> referred;
};

}  // namespace opf::compact_tree
