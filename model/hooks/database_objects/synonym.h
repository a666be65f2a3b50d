#pragma once
// Synonyms (8) and aliases (249): the object a synonym names, the objects it
// may name, the exclusive reference and text, and completeness.

#include <cstddef>
#include <string>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Synonym (8) and Alias (249).
class NBXSynonym {
public:
    NBXSynonym() = delete;

    static bool isSynonym(const opf::object* o);
    // The one object of the candidate types whose name (and schema owner,
    // when given) equals the names, ignoring case; not the synonym itself.
    static opf::object* refObject(const opf::object* synonym, const std::string& owner_name,
                                  const std::string& object_name);
    // The objects the synonym may name, by type name and name; answers their number.
    static std::size_t allPossibleRefObjects(const opf::object* synonym, std::vector<opf::object*>& out);
    // With a message every reason is appended; without one the first failure answers.
    static bool isComplete(const opf::object* synonym, std::string* message);

    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_get_as_string_semantic;
};

class NBXSynonym::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 18801> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSynonym::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 18802> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXSynonym::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 18803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

}  // namespace nbx::database_objects
