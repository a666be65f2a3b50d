// User-defined property messages: they change the model's own meta model and
// are recorded, never sent.

#include "history/messages.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace opf {

udp_add_message_impl::udp_add_message_impl(opf::object* model_root, meta_object* owner, std::uint32_t property_id,
                                           std::string name, std::uint32_t datatype)
    : message_impl(message_kind::udp_add, model_root),
      owner_(owner),
      property_id_(property_id),
      name_(std::move(name)),
      datatype_(datatype) {}

bool udp_add_message_impl::redo() {
    if (owner_) owner_->add_property(property_id_, name_, datatype_, std::string());
    return true;
}

bool udp_add_message_impl::undo() {
    if (owner_) owner_->remove_property(property_id_);
    return true;
}

udp_remove_message_impl::udp_remove_message_impl(opf::object* model_root, meta_object* owner, std::uint32_t property_id,
                                                 std::string name, std::uint32_t datatype,
                                                 abstract_property* default_value)
    : message_impl(message_kind::udp_remove, model_root),
      owner_(owner),
      property_id_(property_id),
      name_(std::move(name)),
      datatype_(datatype),
      default_value_(default_value) {}

bool udp_remove_message_impl::redo() {
    if (owner_) owner_->remove_property(property_id_);
    return true;
}

bool udp_remove_message_impl::undo() {
    if (!owner_) return true;
    meta_property* property = owner_->add_property(property_id_, name_, datatype_, std::string());
    if (property && default_value_) property->set_attribute(meta_attr::property_default_value, *default_value_);
    return true;
}

void udp_remove_message_impl::release_values() {
    delete default_value_;
    default_value_ = nullptr;
}

udp_set_attribute_value_message_impl::udp_set_attribute_value_message_impl(opf::object* model_root, meta_object* owner,
                                                                           std::uint32_t property_id,
                                                                           std::uint32_t attribute_id,
                                                                           abstract_property* new_value,
                                                                           abstract_property* old_value)
    : message_impl(message_kind::udp_set_attribute_value, model_root),
      owner_(owner),
      property_id_(property_id),
      attribute_id_(attribute_id),
      new_value_(new_value),
      old_value_(old_value) {}

property_ptr_shared udp_set_attribute_value_message_impl::new_value() const {
    return new_value_ ? property_ptr_shared(new_value_->clone()) : nullptr;
}

property_ptr_shared udp_set_attribute_value_message_impl::old_value() const {
    return old_value_ ? property_ptr_shared(old_value_->clone()) : nullptr;
}

bool udp_set_attribute_value_message_impl::redo() {
    meta_property* property = owner_ ? owner_->property(property_id_) : nullptr;
    if (property && new_value_) property->set_attribute(attribute_id_, *new_value_);
    return true;
}

bool udp_set_attribute_value_message_impl::undo() {
    meta_property* property = owner_ ? owner_->property(property_id_) : nullptr;
    if (!property) return true;
    if (old_value_)
        property->set_attribute(attribute_id_, *old_value_);
    else
        property->remove_attribute(attribute_id_);
    return true;
}

void udp_set_attribute_value_message_impl::release_values() {
    delete new_value_;
    delete old_value_;
    new_value_ = old_value_ = nullptr;
}

}  // namespace opf
