#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/object.h"
#include "opf/property.h"

namespace opf {

property_node_impl::property_node_impl(compare_impl& engine, object* left, object* right, std::uint32_t property_id,
                                       std::unique_ptr<abstract_property> left_value,
                                       std::unique_ptr<abstract_property> right_value)
    : left_value_(std::move(left_value)),
      right_value_(std::move(right_value)),
      property_id_(property_id),
      left_(left),
      right_(right),
      engine_(&engine) {}

property_node_impl::property_node_impl(compare_impl& engine, object* left, object* right, std::uint32_t property_id,
                                       abstract_property* left_value, std::string left_text,
                                       abstract_property* right_value, std::string right_text)
    : property_node_impl(engine, left, right, property_id, std::unique_ptr<abstract_property>(left_value),
                         std::unique_ptr<abstract_property>(right_value)) {
    keep_texts(std::move(left_text), std::move(right_text));
}

property_node_impl::~property_node_impl() = default;

void property_node_impl::keep_texts(std::string left_text, std::string right_text) {
    texts_ = std::make_unique<value_texts>(value_texts{std::move(left_text), std::move(right_text)});
}

const property_node_impl::value_texts& property_node_impl::texts() const {
    if (!texts_) {
        // Without text hooks an object's text of a value is the value's own
        // text, so the kept values give what a read would have given then.
        auto made = std::make_unique<value_texts>();
        if (left_value_) left_value_->to_string(made->left);
        if (right_value_) right_value_->to_string(made->right);
        texts_ = std::move(made);
    }
    return *texts_;
}

std::uint32_t property_node_impl::type() const { return left_ ? left_->type() : 0; }

bool property_node_impl::is_same() const {
    property_compare_rule* rule = engine_->property_rule(type(), property_id_);
    return rule && rule->do_it(property_id_, left_, right_, left_value_.get(), right_value_.get(), *engine_);
}

property_node_filter_rule* property_node_impl::node_filter_rule() const {
    return engine_->property_node_rule(type(), property_id_);
}

}  // namespace opf
