// Values of a compact object tree made straight from their compact bytes
// must be the values their class's own reader makes from the usual bytes:
// the same class, the same value, the same references left to resolve, the
// same reference base for the next value; and a damaged value leaves
// nothing behind.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "files/compact_numbers.h"
#include "files/compact_values.h"
#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/property.h"

namespace {

using namespace opf;

struct compact_value_case {
    const char* name;
    std::uint32_t code;
    std::function<void(binary_output&)> usual;  // the value's usual bytes
};

void compact_reference_to(binary_output& out, std::uint32_t id) { out.write_uint32(id); }

void compact_element(binary_output& out, std::uint32_t code, const std::function<void(binary_output&)>& usual) {
    out.write_uint32(code);
    usual(out);
}

const std::vector<compact_value_case>& compact_value_cases() {
    static const std::vector<compact_value_case> all = {
        {"false", datatype::boolean, [](binary_output& o) { o.write_byte(0); }},
        {"true", datatype::boolean, [](binary_output& o) { o.write_byte(1); }},
        {"short least", datatype::short_int, [](binary_output& o) { o.write_int16(INT16_MIN); }},
        {"short most", datatype::short_int, [](binary_output& o) { o.write_int16(INT16_MAX); }},
        {"integer least", datatype::integer, [](binary_output& o) { o.write_int32(INT32_MIN); }},
        {"integer -1", datatype::integer, [](binary_output& o) { o.write_int32(-1); }},
        {"long most", datatype::long_int, [](binary_output& o) { o.write_int32(INT32_MAX); }},
        {"long long least", datatype::long_long, [](binary_output& o) { o.write_int64(INT64_MIN); }},
        {"long long most", datatype::long_long, [](binary_output& o) { o.write_int64(INT64_MAX); }},
        {"empty string", datatype::string, [](binary_output& o) { o.write_string(""); }},
        {"string with a zero byte and UTF-8", datatype::string,
         [](binary_output& o) { o.write_string(std::string("a\0b \xC3\xA9", 6)); }},
        {"negative zero", datatype::real, [](binary_output& o) { o.write_double(-0.0); }},
        {"not a number", datatype::real,
         [](binary_output& o) { o.write_double(std::numeric_limits<double>::quiet_NaN()); }},
        {"reference to none", datatype::object_reference,
         [](binary_output& o) { compact_reference_to(o, 0xFFFFFFFFu); }},
        {"reference below the base", datatype::object_reference, [](binary_output& o) { compact_reference_to(o, 3); }},
        {"reference far above the base", datatype::object_reference,
         [](binary_output& o) { compact_reference_to(o, 0xFFFFFFFEu); }},
        {"empty vector", datatype::vector, [](binary_output& o) { o.write_uint32(0); }},
        {"vector of columns", datatype::vector,
         [](binary_output& o) {
             o.write_uint32(4);
             for (const std::uint32_t id : {1001u, 1002u, 1003u, 999u})
                 compact_element(o, datatype::object_reference,
                                 [id](binary_output& e) { compact_reference_to(e, id); });
         }},
        {"vector of every plain datatype, nested", datatype::vector,
         [](binary_output& o) {
             o.write_uint32(5);
             compact_element(o, datatype::string, [](binary_output& e) { e.write_string("x"); });
             compact_element(o, datatype::object_reference,
                             [](binary_output& e) { compact_reference_to(e, 0xFFFFFFFFu); });
             compact_element(o, datatype::vector, [](binary_output& e) {
                 e.write_uint32(2);
                 compact_element(e, datatype::object_reference, [](binary_output& r) { compact_reference_to(r, 12); });
                 compact_element(e, datatype::long_long, [](binary_output& r) { r.write_int64(-5); });
             });
             compact_element(o, datatype::real, [](binary_output& e) { e.write_double(0.5); });
             compact_element(o, datatype::boolean, [](binary_output& e) { e.write_byte(1); });
         }},
    };
    return all;
}

std::string compact_case_usual_bytes(const compact_value_case& c) {
    binary_output out;
    c.usual(out);
    return out.bytes();
}

// The compact bytes of a case, written from the base `base`.
std::string compact_case_bytes(const compact_value_case& c, std::uint32_t base) {
    binary_output out;
    compact::write_value(out, c.code, compact_case_usual_bytes(c), base);
    return out.bytes();
}

std::vector<std::uint32_t> fixup_target_ids(const fixup_list& fixups) {
    std::vector<std::uint32_t> ids;
    for (const reference_fixup& f : fixups)
        if (f.target_id != 0xFFFFFFFFu) ids.push_back(f.target_id);  // resolving passes "none" over
    return ids;
}

// The elements of a value that references could be set on, in order.
void compact_reference_slots(const abstract_property* value, std::vector<const abstract_property*>& out) {
    if (const auto* list = dynamic_cast<const vector_property*>(value)) {
        for (const abstract_property* e : list->elements()) compact_reference_slots(e, out);
    } else if (value->as_reference() != nullptr) {
        out.push_back(value);
    }
}

struct CompactValues : ::testing::Test {
    void SetUp() override { register_framework_datatypes(); }
    object* const owner = reinterpret_cast<object*>(std::uintptr_t{0x1000});
};

TEST_F(CompactValues, APlainValueMadeFromItsCompactBytesIsWhatItsReaderMakes) {
    const compact::value_maker maker;
    const std::uint32_t bases[] = {0, 1000, 0xFFFFFFFEu};
    for (const compact_value_case& c : compact_value_cases()) {
        for (const std::uint32_t base : bases) {
            SCOPED_TRACE(std::string(c.name) + ", base " + std::to_string(base));
            const std::string compact = compact_case_bytes(c, base);
            ASSERT_EQ(compact[0] & 1, 0) << "not written in compact form";

            // What reading the usual bytes with the class's own reader gives.
            std::string usual;
            std::uint32_t code = 0;
            std::uint32_t grown_base = base;
            binary_input grown_in(compact);
            ASSERT_TRUE(compact::read_value(grown_in, code, usual, grown_base));
            std::unique_ptr<abstract_property> expected(datatype_registry::instance().create(code));
            fixup_list expected_fixups;
            binary_input usual_in(usual);
            ASSERT_TRUE(expected->read(usual_in, &expected_fixups, owner));

            fixup_list fixups;
            fixups.push_back(reference_fixup{nullptr, nullptr, 77, false});  // left by an earlier value
            abstract_property* made = nullptr;
            std::string left;
            std::uint32_t made_base = base;
            binary_input in(compact);
            std::size_t fixups_made = 99;
            ASSERT_TRUE(maker.read(in, code, left, made, made_base, fixups, owner, &fixups_made));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(fixups_made, fixups.size() - 1) << "the fixups the value left, the earlier one not";
            const std::unique_ptr<abstract_property> owned(made);
            EXPECT_TRUE(in.at_end());
            EXPECT_EQ(code, c.code);
            EXPECT_EQ(made_base, grown_base);
            const abstract_property& made_value = *made;
            const abstract_property& expected_value = *expected;
            EXPECT_EQ(typeid(made_value), typeid(expected_value));
            binary_output made_bytes;
            made->write(made_bytes);
            binary_output expected_bytes;
            expected->write(expected_bytes);
            EXPECT_EQ(made_bytes.bytes(), expected_bytes.bytes());

            ASSERT_EQ(fixups.front().target_id, 77u);
            fixups.pop_front();
            EXPECT_EQ(fixup_target_ids(fixups), fixup_target_ids(expected_fixups));
            // Each fixup sets a reference of the value made, in order; the
            // reader of the usual bytes left one for each, "none" too.
            std::vector<const abstract_property*> slots;
            compact_reference_slots(made, slots);
            ASSERT_EQ(slots.size(), expected_fixups.size());
            std::vector<const abstract_property*> wanted;
            for (std::size_t i = 0; i < slots.size(); ++i)
                if (expected_fixups[i].target_id != 0xFFFFFFFFu) wanted.push_back(slots[i]);
            std::vector<const abstract_property*> fixed;
            for (const reference_fixup& f : fixups) {
                EXPECT_EQ(f.owner, owner);
                EXPECT_FALSE(f.from_message);
                fixed.push_back(f.value);
            }
            EXPECT_EQ(fixed, wanted);
        }
    }
}

TEST_F(CompactValues, ADamagedPlainValueLeavesNothingMade) {
    const compact::value_maker maker;
    for (const compact_value_case& c : compact_value_cases()) {
        const std::string compact = compact_case_bytes(c, 1000);
        for (std::size_t cut = 0; cut < compact.size(); ++cut) {
            SCOPED_TRACE(std::string(c.name) + ", cut at " + std::to_string(cut));
            fixup_list fixups;
            fixups.push_back(reference_fixup{nullptr, nullptr, 77, false});
            abstract_property* made = nullptr;
            std::string usual;
            std::uint32_t code = 0;
            std::uint32_t base = 1000;
            const std::string cut_short = compact.substr(0, cut);
            binary_input in(cut_short);
            EXPECT_FALSE(maker.read(in, code, usual, made, base, fixups, owner));
            EXPECT_EQ(made, nullptr);
            ASSERT_EQ(fixups.size(), 1u);
        }
    }
}

// Compact bytes no writer makes: flags other than 0 and 1, numbers out of
// their datatype's range,
// references that step outside the ids, codes without a compact form.
TEST_F(CompactValues, CompactBytesOutsideTheirDatatypeAreRefused) {
    const compact::value_maker maker;
    const auto number = [](binary_output& out, std::uint64_t v) { compact::write_number(out, v); };
    struct damaged_compact_value {
        const char* name;
        std::function<void(binary_output&)> bytes;
    };
    const damaged_compact_value all[] = {
        {"a flag byte other than 0 or 1", [&](binary_output& o) { number(o, 2 * 2), o.write_byte(7); }},
        {"a flag byte of 255", [&](binary_output& o) { number(o, 2 * 2), o.write_byte(255); }},
        {"short above its range", [&](binary_output& o) { number(o, 3 * 2), number(o, compact::fold(40000)); }},
        {"integer below its range",
         [&](binary_output& o) { number(o, 4 * 2), number(o, compact::fold(std::int64_t{INT32_MIN} - 1)); }},
        {"long above its range",
         [&](binary_output& o) { number(o, 5 * 2), number(o, compact::fold(std::int64_t{INT32_MAX} + 1)); }},
        {"reference to the id of none", [&](binary_output& o) { number(o, 8 * 2), number(o, compact::fold(1) + 1); }},
        {"reference below id 0", [&](binary_output& o) { number(o, 8 * 2), number(o, compact::fold(-1001) + 1); }},
        {"Model Id in compact form", [&](binary_output& o) { number(o, 1002 * 2), number(o, 0); }},
        {"vector element of a code without compact form",
         [&](binary_output& o) { number(o, 1 * 2), number(o, 1), number(o, 1002), number(o, 0); }},
        {"vector longer than its bytes", [&](binary_output& o) { number(o, 1 * 2), number(o, 3), number(o, 2); }},
    };
    for (const damaged_compact_value& d : all) {
        SCOPED_TRACE(d.name);
        binary_output out;
        d.bytes(out);
        // The base sits just below the id that stands for none, so that one
        // step up reaches it.
        const std::uint32_t base = std::string(d.name) == "reference to the id of none" ? 0xFFFFFFFEu : 1000;
        fixup_list fixups;
        abstract_property* made = nullptr;
        std::string usual;
        std::uint32_t code = 0;
        std::uint32_t made_base = base;
        binary_input in(out.bytes());
        EXPECT_FALSE(maker.read(in, code, usual, made, made_base, fixups, owner));
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(fixups.empty());
    }
}

// A value of another datatype, or a plain one the writer could not shrink,
// is left as its usual bytes for its class's reader.
TEST_F(CompactValues, AValueInItsUsualBytesIsLeftForItsReader) {
    const compact::value_maker maker;
    binary_output out;
    std::uint32_t base = 0;
    compact::write_value(out, datatype::model_id, std::string(16, '\x5A'), base);
    compact::write_value(out, datatype::integer, "\x01\x02", base);  // two bytes: no Integer
    binary_input in(out.bytes());
    for (const auto& [code, usual] :
         {std::pair<std::uint32_t, std::string>{datatype::model_id, std::string(16, '\x5A')},
          {datatype::integer, "\x01\x02"}}) {
        fixup_list fixups;
        abstract_property* made = nullptr;
        std::string left;
        std::uint32_t read_code = 0;
        std::size_t fixups_made = 99;
        ASSERT_TRUE(maker.read(in, read_code, left, made, base, fixups, owner, &fixups_made));
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(fixups_made, 0u);
        EXPECT_EQ(read_code, code);
        EXPECT_EQ(left, usual);
    }
    EXPECT_TRUE(in.at_end());
}

}  // namespace
