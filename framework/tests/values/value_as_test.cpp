// A value's class is told by its type id (opf::value_as), where a run-time
// cast searched the class's bases: for a value of every class, and for none,
// each value class answers what the cast answers, and values of two classes
// holding the same number or text are never equal.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/guid.h"
#include "opf/property.h"

namespace {

using namespace opf;

template <class V>
void expect_value_as_casts(const abstract_property* value, const char* value_class) {
    EXPECT_EQ(value_as<V>(value), dynamic_cast<const V*>(value)) << value_class;
    auto* writable = const_cast<abstract_property*>(value);
    EXPECT_EQ(value_as<V>(writable), dynamic_cast<V*>(writable)) << value_class;
}

// The count of value classes the value answers to.
int check_every_value_class(const abstract_property* value) {
    int answering = 0;
#define QM_EXPECT_VALUE_AS(V)            \
    expect_value_as_casts<V>(value, #V); \
    answering += value_as<V>(value) != nullptr ? 1 : 0
    QM_EXPECT_VALUE_AS(bool_property);
    QM_EXPECT_VALUE_AS(short_property);
    QM_EXPECT_VALUE_AS(int_property);
    QM_EXPECT_VALUE_AS(long_property);
    QM_EXPECT_VALUE_AS(uint_property);
    QM_EXPECT_VALUE_AS(string_property);
    QM_EXPECT_VALUE_AS(double_property);
    QM_EXPECT_VALUE_AS(reference_property);
    QM_EXPECT_VALUE_AS(long_long_property);
    QM_EXPECT_VALUE_AS(model_id_property);
    QM_EXPECT_VALUE_AS(id_map_property);
    QM_EXPECT_VALUE_AS(vector_property);
#undef QM_EXPECT_VALUE_AS
    return answering;
}

TEST(ValueAs, EveryValueClassAnswersWhatACastAnswers) {
    std::vector<std::unique_ptr<abstract_property>> values;
    values.emplace_back(new bool_property(true));
    values.emplace_back(new short_property(5));
    values.emplace_back(new int_property(5));
    values.emplace_back(new long_property(5));
    values.emplace_back(new uint_property(5));
    values.emplace_back(new string_property("5"));
    values.emplace_back(new double_property(5.0));
    values.emplace_back(new reference_property(nullptr));
    values.emplace_back(new long_long_property(5));
    values.emplace_back(new model_id_property(guid{}));
    values.emplace_back(new id_map_property(id_map{{5, 5}}));
    values.emplace_back(new vector_property());
    for (const auto& value : values) {
        const abstract_property& held = *value;
        SCOPED_TRACE(typeid(held).name());
        EXPECT_EQ(check_every_value_class(value.get()), 1);
    }
    EXPECT_EQ(check_every_value_class(nullptr), 0);
}

// The numbers 5 of Integer, Long and Short are three different values.
TEST(ValueAs, ValuesOfTwoClassesAreNeverEqual) {
    const int_property integer(5);
    const long_property long_integer(5);
    const short_property short_integer(5);
    EXPECT_TRUE(integer.equals(&integer));
    EXPECT_FALSE(integer.equals(&long_integer));
    EXPECT_FALSE(long_integer.equals(&integer));
    EXPECT_FALSE(short_integer.equals(&integer));
    EXPECT_FALSE(integer.equals(nullptr));
    vector_property list;
    list.push_back(new int_property(5));
    EXPECT_FALSE(list.equals(&integer));
    EXPECT_FALSE(integer.equals(&list));
    EXPECT_TRUE(list.equals(std::unique_ptr<abstract_property>(list.clone()).get()));
}

}  // namespace
