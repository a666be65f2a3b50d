// The diagnostic dump of a compare engine's maps.

#include <cinttypes>

#include "engine/compare_node_index.h"
#include "opf/compare_impl.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace opf {
namespace {

// " type: path" of an object; an empty type and "NULL" for none.
void write_object(std::FILE* file, const object* o) {
    if (!o) {
        std::fprintf(file, " %s: %s", "", "NULL");
        return;
    }
    std::fprintf(file, " %s: %s", object_type_as_string(o).c_str(), object_full_path_name(o, nullptr, false).c_str());
}

void write_pair(std::FILE* file, const object* first, const object* second) {
    std::fprintf(file, "%" PRIu32, first ? first->id() : 0u);
    write_object(file, first);
    std::fputs("\t****\t", file);
    std::fprintf(file, "%" PRIu32, second ? second->id() : 0u);
    write_object(file, second);
    std::fputs("\n", file);
}

template <class Pairs>
void write_pairs(std::FILE* file, const Pairs& pairs) {
    for (const auto& [first, second] : pairs) write_pair(file, first, second);
}

template <class Map>
void write_ids(std::FILE* file, const Map& ids, const model* key_model, const model* value_model) {
    for (const auto& [key, value] : ids) {
        std::fprintf(file, "%" PRIu32, key);
        write_object(file, key_model ? key_model->find_object(key) : nullptr);
        std::fputs("\t****\t", file);
        std::fprintf(file, "%" PRIu32, value);
        write_object(file, value_model ? value_model->find_object(value) : nullptr);
        std::fputs("\n", file);
    }
}

}  // namespace

void compare::dump_id_map(std::FILE* file, const model* left, const model* right, const std::string& title,
                          const compare_id_map& map) {
    if (!file) return;
    std::fprintf(file, "%s - ID Map\n", title.c_str());
    std::fflush(file);
    write_ids(file, map.forward(), left, right);
    std::fprintf(file, "\n\n%s Reverse ID Map\n", title.c_str());
    write_ids(file, map.reverse(), right, left);
}

void compare_impl::dump_id_maps(std::FILE* file, const std::string& title) const {
    if (!file) return;
    const char* heading = title.c_str();
    std::fprintf(file, "\n\n%s Compare Matched Objects\n\n", heading);
    for (const auto& [pair, node] : node_map_) {
        (void)node;
        write_pair(file, pair.first, pair.second);
    }
    std::fprintf(file, "\n\n%s Compare ID Map\n\n", heading);
    dump_id_map(file, left_model_, right_model_, "Compare id map", id_map_);
    std::fprintf(file, "\n\n%s uncommitedMatchedObjects - map\n\n", heading);
    write_pairs(file, merge_.uncommitted_left_right);
    std::fprintf(file, "\n\n%s uncommitedMatchedObjects - reverse map\n\n", heading);
    write_pairs(file, merge_.uncommitted_right_left);
    std::fprintf(file, "\n\n%s m_matchedLeftRightObjects - map\n\n", heading);
    write_pairs(file, index_->left_partners.sorted_pairs());
    std::fprintf(file, "\n\n%s m_matchedLeftRightObjects - reverse map\n\n", heading);
    write_pairs(file, index_->right_partners.sorted_pairs());
}

}  // namespace opf
