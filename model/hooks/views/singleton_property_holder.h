#pragma once
// The hook classes of NBXSingletonPropertyHolder. Their bodies come with the view and SQL text services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Singleton Property Holder (111).
class NBXSingletonPropertyHolder {
public:
    NBXSingletonPropertyHolder() = delete;

    class ns_obj_create;
    class ns_update;
    class ns_validate;
};

class NBXSingletonPropertyHolder::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 17301> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSingletonPropertyHolder::ns_update final : public domain_hook<opf::update_semantic, 17302> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXSingletonPropertyHolder::ns_validate final : public domain_hook<opf::validate_semantic, 17303> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::views
