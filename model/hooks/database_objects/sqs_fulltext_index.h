#pragma once
// The hook classes of NBXSQSFulltextIndex. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Full Text Index (194).
class NBXSQSFulltextIndex {
public:
    NBXSQSFulltextIndex() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_post_prop_get;
    class ns_obj_create;
};

class NBXSQSFulltextIndex::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19480> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQSFulltextIndex::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19481> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXSQSFulltextIndex::ns_validate final : public domain_hook<opf::validate_semantic, 19482> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXSQSFulltextIndex::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19483> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXSQSFulltextIndex::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 19484> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::database_objects
