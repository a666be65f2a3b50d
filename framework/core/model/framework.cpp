#include "opf/framework.h"

#include <algorithm>
#include <memory>

#include <boost/noncopyable.hpp>

#include "meta/builtin_meta_types.h"
#include "model/framework_objects.h"
#include "model/semantics_flag.h"
#include "opf/log.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/meta_model_builder.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_table_changes.h"
#include "opf/property.h"
#include "opf/qmxml.h"

namespace opf {

std::atomic<std::uint32_t> object_table_changes::count{1};

namespace {

class framework_impl final : public framework, private boost::noncopyable {
public:
    void initialize(meta_model_builder& builder) override {
        if (initialized_) return;
        register_framework_datatypes();
        register_framework_meta_attributes();
        // The built-in types are registered once, also when a builder threw on
        // an earlier attempt.
        if (!meta_model().meta_object(meta_type::generic_object)) register_framework_meta_types(meta_model());
        builder.register_property_types();
        builder.register_meta_attributes();
        builder.register_meta_objects();
        initialized_ = true;
    }

    bool initialized() const override { return initialized_; }

    void shutdown() override {
        while (!models_.empty()) {
            model* first = models_.front();
            delete_object(first->as_object());
            // A model whose hooks refuse to close it is closed all the same:
            // nothing may outlive the meta model it was made of.
            if (!models_.empty() && models_.front() == first) framework_objects::close_model(*this, first);
        }
        meta_model().clear();
    }

    opf::meta_model& meta_model() override {
        static opf::meta_model application(opf::meta_model::application_id, "Application Meta Model", "");
        return application;
    }

    opf::meta_attribute* add_meta_attribute(std::uint32_t id, const std::string& name, bool inherited) override {
        return meta_attribute_registry::instance().add(id, name, inherited);
    }
    opf::meta_attribute* add_meta_attribute(std::uint32_t id, const std::string& name,
                                            const abstract_property& default_value, bool inherited) override {
        return meta_attribute_registry::instance().add(id, name, default_value, inherited);
    }
    opf::meta_attribute* meta_attribute(std::uint32_t id) const override {
        return meta_attribute_registry::instance().find(id);
    }
    void meta_attributes(std::vector<std::uint32_t>& ids) const override {
        meta_attribute_registry::instance().ids(ids);
    }

    object* create_object(std::uint32_t type, object* owner) override {
        return framework_objects::create_object(*this, type, owner);
    }
    bool delete_object(object* o) override { return framework_objects::delete_object(*this, o); }
    bool delete_objects(const std::vector<object*>& objects) override {
        return framework_objects::delete_objects(*this, objects);
    }
    object* do_create_object(std::uint32_t type, model* m, bool register_it) override {
        return framework_objects::do_create_object(*this, type, m, register_it);
    }

    abstract_property* create_property(std::uint32_t code) const override {
        return datatype_registry::instance().create(code);
    }
    std::uint32_t datatype_code(const abstract_property& value) const override {
        return datatype_registry::instance().code_of(value);
    }
    std::string datatype_name(std::uint32_t code) const override { return datatype_registry::instance().name_of(code); }
    void register_datatype(std::uint32_t code, const std::type_info& value_class, datatype_registry::factory make,
                           const std::string& name) override {
        datatype_registry::instance().add(code, value_class, std::move(make), name);
    }

    const qmxml* set_xml_callbacks(const qmxml& callbacks) override {
        xml_callbacks_.reset(callbacks.clone());
        set_current_xml_callbacks(xml_callbacks_.get());
        return xml_callbacks_.get();
    }
    const qmxml* xml_callbacks() const override { return xml_callbacks_.get(); }

    model* model_of(const object* o) const override { return o ? o->model() : nullptr; }
    model* library_of(const object* o) const override { return framework_objects::library_of(o); }

    bool set_property_in_transaction(object* o, std::uint32_t property_id, const abstract_property& value) override {
        return framework_objects::set_property_in_transaction(*this, o, property_id, value);
    }
    bool delete_property_in_transaction(object* o, std::uint32_t property_id) override {
        return framework_objects::delete_property_in_transaction(*this, o, property_id);
    }
    object* create_object_with_properties(std::uint32_t type, object* owner, property_list values) override {
        return framework_objects::create_object_with_properties(*this, type, owner, std::move(values));
    }
    object* create_object_in_transaction(std::uint32_t type, object* owner, property_list values) override {
        return framework_objects::create_object_in_transaction(*this, type, owner, std::move(values));
    }
    bool delete_object_in_transaction(object* o) override {
        return framework_objects::delete_object_in_transaction(*this, o);
    }

    std::vector<model*> models() const override { return models_; }
    void add_model(model* m) override {
        models_.push_back(m);
        object_table_changes::note();
    }
    void remove_model(model* m) override {
        auto it = std::find(models_.begin(), models_.end(), m);
        if (it != models_.end()) models_.erase(it);
        object_table_changes::note();
    }

    model* find_model(const guid& id) const override {
        for (model* m : models_)
            if (m->model_id() == id) return m;
        return nullptr;
    }

    bool semantics_suspended() const override { return detail::semantics_suspended_flag; }
    void set_semantics_suspended(bool suspended) override { detail::semantics_suspended_flag = suspended; }

    bool udp_applies_to_type(const object* udp, std::uint32_t type) const override {
        return framework_objects::udp_applies_to_type(udp, type);
    }
    std::uint32_t udp_id(const object* udp) const override { return framework_objects::udp_id(udp); }

    void enable_logging(bool on) override {
        logger_.reset();  // closes the old file before a new logger truncates it
        if (on) logger_ = std::make_unique<opf_logger_impl>();
    }
    bool logging_enabled() const override { return logger_ != nullptr; }
    opf_logger* logger() const override { return logger_.get(); }
    // C strings from callers: a null one logs "(null)", as printf shows it.
    void log(const char* format, const char* a1, const char* a2) override {
        if (logger_) logger_->log(text_of(format), text_of(a1), text_of(a2));
    }
    void log(const char* format, const char* a1) override {
        if (logger_) logger_->log(text_of(format), text_of(a1));
    }
    void log(const char* text) override {
        if (logger_) logger_->log(text_of(text));
    }

    ~framework_impl() override { set_current_xml_callbacks(nullptr); }

private:
    static std::string text_of(const char* text) { return text != nullptr ? std::string(text) : "(null)"; }

    std::vector<model*> models_;
    bool initialized_ = false;
    std::unique_ptr<qmxml> xml_callbacks_;
    std::unique_ptr<opf_logger> logger_;
};

}  // namespace

bool detail::semantics_suspended_flag = false;

framework& framework::instance() {
    static framework_impl the_framework;
    return the_framework;
}

}  // namespace opf
