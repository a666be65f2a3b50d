#include "opf/meta_filter.h"

#include <typeinfo>

#include "opf/meta_model.h"

namespace opf {
namespace {

// Values of two different classes are never equal; the value classes'
// equality assumes the other value is of its own class.
bool matches(const abstract_property* found, const attribute_value_pair& pair) {
    if (!found || !pair.value) return false;
    const abstract_property& wanted = *pair.value;
    return typeid(*found) == typeid(wanted) && found->equals(&wanted);
}

class meta_attribute_test final : public meta_filter {
public:
    explicit meta_attribute_test(std::unique_ptr<attribute_value_pair> pair) : pair_(std::move(pair)) {}

    bool evaluate(const meta_composition& composition) const override {
        return matches(composition.find_attribute(pair_->id), *pair_);
    }
    bool evaluate(const meta_property& property) const override {
        if (matches(property.find_attribute(pair_->id), *pair_)) return true;
        return pair_->check_owner && property.owner() && matches(property.owner()->find_attribute(pair_->id), *pair_);
    }
    bool evaluate(const meta_object& meta) const override { return matches(meta.find_attribute(pair_->id), *pair_); }

private:
    std::unique_ptr<attribute_value_pair> pair_;
};

class meta_or final : public meta_filter {
public:
    meta_or(meta_filter_ptr left, meta_filter_ptr right) : left_(std::move(left)), right_(std::move(right)) {}
    bool evaluate(const meta_composition& c) const override { return eval(c); }
    bool evaluate(const meta_property& p) const override { return eval(p); }
    bool evaluate(const meta_object& m) const override { return eval(m); }

private:
    template <class T>
    bool eval(const T& arg) const {
        if (left_ && left_->evaluate(arg)) return true;
        return right_ && right_->evaluate(arg);
    }
    meta_filter_ptr left_, right_;
};

class meta_and final : public meta_filter {
public:
    meta_and(meta_filter_ptr left, meta_filter_ptr right) : left_(std::move(left)), right_(std::move(right)) {}
    bool evaluate(const meta_composition& c) const override { return eval(c); }
    bool evaluate(const meta_property& p) const override { return eval(p); }
    bool evaluate(const meta_object& m) const override { return eval(m); }

private:
    template <class T>
    bool eval(const T& arg) const {
        if (!left_ || !left_->evaluate(arg)) return false;
        return right_ && right_->evaluate(arg);
    }
    meta_filter_ptr left_, right_;
};

class meta_not final : public meta_filter {
public:
    explicit meta_not(meta_filter_ptr operand) : operand_(std::move(operand)) {}
    bool evaluate(const meta_composition& c) const override { return !(operand_ && operand_->evaluate(c)); }
    bool evaluate(const meta_property& p) const override { return !(operand_ && operand_->evaluate(p)); }
    bool evaluate(const meta_object& m) const override { return !(operand_ && operand_->evaluate(m)); }

private:
    meta_filter_ptr operand_;
};

}  // namespace

bool user_defined_meta_filter::evaluate(const meta_composition& composition) const {
    return composition.is_user_defined();
}
bool user_defined_meta_filter::evaluate(const meta_property& property) const { return property.is_user_defined(); }
bool user_defined_meta_filter::evaluate(const meta_object& meta) const { return meta.is_user_defined(); }

meta_filter_ptr factor(std::unique_ptr<attribute_value_pair> pair) {
    return std::make_unique<meta_attribute_test>(std::move(pair));
}

meta_filter_ptr factor(std::uint32_t id, const abstract_property& value, bool check_owner) {
    return factor(std::make_unique<attribute_value_pair>(id, value, check_owner));
}

meta_filter_ptr either(meta_filter_ptr left, meta_filter_ptr right) {
    return std::make_unique<meta_or>(std::move(left), std::move(right));
}

meta_filter_ptr both(meta_filter_ptr left, meta_filter_ptr right) {
    return std::make_unique<meta_and>(std::move(left), std::move(right));
}

meta_filter_ptr negate(meta_filter_ptr operand) { return std::make_unique<meta_not>(std::move(operand)); }

}  // namespace opf
