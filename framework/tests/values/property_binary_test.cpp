// Binary forms of the value classes: golden bytes, round trips, and reads of
// cut-short or hostile input.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "opf/binary_io.h"
#include "opf/datatype_registry.h"
#include "opf/object.h"
#include "opf/property.h"
#include "values/property_test_objects.h"

// The sanitizer build's allocator tells each allocation and release, which
// shows how much memory a read holds at once.
#if defined(__SANITIZE_ADDRESS__)
#define PROPERTY_BINARY_TEST_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROPERTY_BINARY_TEST_ALLOCATION_HOOKS 1
#endif
#endif
#ifdef PROPERTY_BINARY_TEST_ALLOCATION_HOOKS
#include "support/sanitizer_allocator.h"
#endif

namespace {

using namespace opf;

// Real objects with the ids the tests give them, in one model per program,
// one object per id.
opf::object& object_with_id(std::uint32_t id) {
    static opf_test::id_model objects;
    static std::map<std::uint32_t, opf::object*> made;
    opf::object*& o = made[id];
    if (o == nullptr) o = &objects.add(id);
    return *o;
}

std::string property_binary_test_bytes(std::initializer_list<unsigned> list) {
    std::string s;
    for (unsigned b : list) s.push_back(static_cast<char>(b));
    return s;
}

std::string hex(const std::string& s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string binary_of(const abstract_property& value) {
    binary_output out;
    value.write(out);
    return out.take();
}

class PropertyBinary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { register_framework_datatypes(); }
};

guid sample_guid() {
    guid g;
    g.data1 = 0x11223344;
    g.data2 = 0x5566;
    g.data3 = 0x7788;
    g.data4 = {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00};
    return g;
}

struct golden_case {
    const char* what;
    std::function<abstract_property*()> make;
    std::string expected;
};

std::vector<golden_case> golden_cases() {
    static object& target = object_with_id(0x01020304);
    return {
        {"Boolean true", [] { return new bool_property(true); }, property_binary_test_bytes({0x01})},
        {"Boolean false", [] { return new bool_property(false); }, property_binary_test_bytes({0x00})},
        {"Short -2", [] { return new short_property(-2); }, property_binary_test_bytes({0xFE, 0xFF})},
        {"Integer 12", [] { return new int_property(12); }, property_binary_test_bytes({0x0C, 0x00, 0x00, 0x00})},
        {"Integer -1", [] { return new int_property(-1); }, property_binary_test_bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"Long 0x12345678", [] { return new long_property(0x12345678); },
         property_binary_test_bytes({0x78, 0x56, 0x34, 0x12})},
        {"unsigned int 0x80000001", [] { return new uint_property(0x80000001u); },
         property_binary_test_bytes({0x01, 0x00, 0x00, 0x80})},
        {"Long Long -5", [] { return new long_long_property(-5); },
         property_binary_test_bytes({0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"Double 1.0", [] { return new double_property(1.0); },
         property_binary_test_bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F})},
        {"Double -2.5", [] { return new double_property(-2.5); },
         property_binary_test_bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0})},
        {"String ab", [] { return new string_property("ab"); },
         property_binary_test_bytes({0x02, 0x00, 0x00, 0x00, 0x61, 0x62})},
        {"String empty", [] { return new string_property(""); }, property_binary_test_bytes({0x00, 0x00, 0x00, 0x00})},
        {"reference none", [] { return new reference_property(nullptr); },
         property_binary_test_bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"reference", [] { return new reference_property(&target); },
         property_binary_test_bytes({0x04, 0x03, 0x02, 0x01})},
        {"Model Id", [] { return new model_id_property(sample_guid()); },
         property_binary_test_bytes(
             {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x88, 0x77, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00})},
        {"Id Map",
         [] {
             return new id_map_property(id_map{{1, 2}, {1, 3}, {4, 5}});
         },
         property_binary_test_bytes({0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00})},
        {"Vector empty", [] { return new vector_property(); }, property_binary_test_bytes({0x00, 0x00, 0x00, 0x00})},
        {"Vector 12, abc",
         [] {
             auto* v = new vector_property;
             v->push_back(new int_property(12));
             v->push_back(new string_property("abc"));
             return v;
         },
         property_binary_test_bytes({0x02, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00,
                                     0x06, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63})},
        {"Vector of unsigned int",
         [] {
             auto* v = new vector_property;
             v->push_back(new uint_property(7));
             return v;
         },
         property_binary_test_bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00})},
    };
}

TEST_F(PropertyBinary, GoldenBytes) {
    for (const auto& c : golden_cases()) {
        const std::unique_ptr<abstract_property> value(c.make());
        EXPECT_EQ(hex(binary_of(*value)), hex(c.expected)) << c.what;
    }
}

TEST_F(PropertyBinary, ReadingGoldenBytesGivesAnEqualValue) {
    for (const auto& c : golden_cases()) {
        const std::unique_ptr<abstract_property> original(c.make());
        const std::unique_ptr<abstract_property> read(original->clone());
        // Start from another value where the class allows it.
        read->from_string("[1|4]");
        binary_input in(c.expected);
        fixup_list fixups;
        ASSERT_TRUE(read->read(in, &fixups, nullptr)) << c.what;
        EXPECT_TRUE(in.at_end()) << c.what;
        if (dynamic_cast<reference_property*>(original.get()) != nullptr) continue;  // resolved later
        if (dynamic_cast<id_map_property*>(original.get()) != nullptr) continue;     // content not stored
        EXPECT_TRUE(read->equals(original.get())) << c.what;
        EXPECT_EQ(binary_of(*read), c.expected) << c.what;
    }
}

TEST_F(PropertyBinary, EveryCutShortInputFails) {
    for (const auto& c : golden_cases()) {
        for (std::size_t length = 0; length < c.expected.size(); ++length) {
            const std::unique_ptr<abstract_property> value(c.make());
            const std::string cut = c.expected.substr(0, length);
            binary_input in(cut);
            fixup_list fixups;
            EXPECT_FALSE(value->read(in, &fixups, nullptr)) << c.what << " cut to " << length;
            EXPECT_TRUE(in.failed()) << c.what << " cut to " << length;
        }
    }
}

TEST_F(PropertyBinary, DoubleKeepsEveryBit) {
    double_property value(0.1234567);
    double_property read;
    const std::string written = binary_of(value);
    binary_input in(written);
    ASSERT_TRUE(read.read(in, nullptr, nullptr));
    EXPECT_EQ(read.value(), 0.1234567);
}

TEST_F(PropertyBinary, ReferenceReadRecordsAFixupAndStaysNone) {
    object& owner = object_with_id(99);
    object& old_target = object_with_id(1);
    for (const std::uint32_t id : {0x01020304u, 0xFFFFFFFFu}) {
        reference_property p(&old_target);
        binary_output out;
        out.write_uint32(id);
        binary_input in(out.bytes());
        fixup_list fixups;
        ASSERT_TRUE(p.read(in, &fixups, &owner));
        EXPECT_EQ(p.value(), nullptr);
        ASSERT_EQ(fixups.size(), 1u);
        EXPECT_EQ(fixups[0].value, &p);
        EXPECT_EQ(fixups[0].target_id, id);
        EXPECT_EQ(fixups[0].owner, &owner);
        EXPECT_FALSE(fixups[0].from_message);
    }
    // No object has id 0: damage, with nothing left to resolve.
    {
        reference_property p(&old_target);
        const std::string id_zero = property_binary_test_bytes({0, 0, 0, 0});
        binary_input in(id_zero);
        fixup_list fixups;
        EXPECT_FALSE(p.read(in, &fixups, &owner));
        EXPECT_TRUE(fixups.empty());
    }
    // Without a fixup list the id is read and dropped.
    reference_property p(&old_target);
    const std::string id_one = property_binary_test_bytes({1, 0, 0, 0});
    binary_input in(id_one);
    EXPECT_TRUE(p.read(in, nullptr, &owner));
    EXPECT_EQ(p.value(), nullptr);
}

TEST_F(PropertyBinary, StringWithHostileLengthFails) {
    string_property p("kept");
    const std::string hostile = property_binary_test_bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x61});
    binary_input in(hostile);
    EXPECT_FALSE(p.read(in, nullptr, nullptr));
    EXPECT_EQ(p.value(), "kept");
}

struct vector_failure_case {
    const char* what;
    std::string input;
};

TEST_F(PropertyBinary, VectorFailuresLeaveNoElementsAndNoFixups) {
    const vector_failure_case cases[] = {
        {"count beyond the input", property_binary_test_bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x00, 0x00})},
        {"count 0x40000000 with 8 bytes", property_binary_test_bytes({0x00, 0x00, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"count 3 needs at least 12 bytes",
         property_binary_test_bytes({0x03, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0x02, 0, 0, 0})},
        {"unknown element code", property_binary_test_bytes({0x02, 0, 0,    0,    0x08, 0, 0,    0,    0x05, 0,
                                                             0,    0, 0x0F, 0x27, 0,    0, 0x00, 0x00, 0x00, 0x00})},
        {"element cut short",
         property_binary_test_bytes({0x02, 0, 0, 0, 0x08, 0, 0, 0, 0x05, 0, 0, 0, 0x06, 0, 0, 0, 0x09, 0, 0, 0, 0x61})},
        {"nested vector fails", property_binary_test_bytes({0x02, 0, 0, 0, 0x08, 0, 0, 0, 0x05, 0, 0, 0,
                                                            0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x63, 0, 0, 0})},
    };
    object& owner = object_with_id(1);
    for (const auto& c : cases) {
        vector_property v;
        v.push_back(new int_property(42));
        binary_input in(c.input);
        fixup_list fixups;
        fixups.push_back(reference_fixup{nullptr, nullptr, 77, false});  // someone else's
        EXPECT_FALSE(v.read(in, &fixups, &owner)) << c.what;
        EXPECT_TRUE(in.failed()) << c.what;
        // The value is left as it was and no fixup points into a deleted element.
        ASSERT_EQ(v.size(), 1u) << c.what;
        EXPECT_EQ(v.as_string(), "42") << c.what;
        ASSERT_EQ(fixups.size(), 1u) << c.what;
        EXPECT_EQ(fixups[0].target_id, 77u) << c.what;
    }
}

TEST_F(PropertyBinary, VectorReadReplacesElementsAndForwardsFixups) {
    object& owner = object_with_id(1);
    binary_output out;
    out.write_uint32(2);
    out.write_uint32(datatype::object_reference);
    out.write_uint32(55);
    out.write_uint32(datatype::vector);
    out.write_uint32(1);
    out.write_uint32(datatype::object_reference);
    out.write_uint32(66);

    vector_property v;
    v.push_back(new int_property(42));
    binary_input in(out.bytes());
    fixup_list fixups;
    ASSERT_TRUE(v.read(in, &fixups, &owner));
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(fixups.size(), 2u);
    EXPECT_EQ(fixups[0].value, v.element_at(0));
    EXPECT_EQ(fixups[0].target_id, 55u);
    EXPECT_EQ(fixups[0].owner, &owner);
    const auto* inner = dynamic_cast<vector_property*>(v.element_at(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(fixups[1].value, inner->element_at(0));
    EXPECT_EQ(fixups[1].target_id, 66u);
}

TEST_F(PropertyBinary, EndlesslyNestedVectorsFailInsteadOfOverflowingTheStack) {
    // Each level: count 1, element code 1 (a vector). No end in sight.
    std::string input;
    for (int level = 0; level < 100000; ++level) input += property_binary_test_bytes({0x01, 0, 0, 0, 0x01, 0, 0, 0});
    vector_property v;
    binary_input in(input);
    EXPECT_FALSE(v.read(in, nullptr, nullptr));
    EXPECT_TRUE(v.empty());

    // A modest depth still reads.
    std::string modest;
    for (int level = 0; level < 20; ++level) modest += property_binary_test_bytes({0x01, 0, 0, 0, 0x01, 0, 0, 0});
    modest += property_binary_test_bytes({0, 0, 0, 0});
    binary_input in2(modest);
    EXPECT_TRUE(v.read(in2, nullptr, nullptr));
    EXPECT_TRUE(in2.at_end());
}

TEST_F(PropertyBinary, IdMapReadSkipsItsEightBytes) {
    id_map_property p(id_map{{1, 1}});
    const std::string input = property_binary_test_bytes({0xAA, 0xBB, 0xCC, 0xDD, 0x05, 0, 0, 0, 0x01});
    binary_input in(input);
    EXPECT_TRUE(p.read(in, nullptr, nullptr));
    EXPECT_EQ(in.position(), 8u);
    EXPECT_EQ(p.value(), (id_map{{1, 1}}));
}

}  // namespace

namespace {

#ifdef PROPERTY_BINARY_TEST_ALLOCATION_HOOKS
// The bytes allocated and not released since counting began, and their
// most; only while `property_binary_test_counting` is set.
std::atomic<bool> property_binary_test_counting{false};
std::atomic<long long> property_binary_test_live{0};
std::atomic<long long> property_binary_test_peak{0};

void property_binary_test_on_malloc(const volatile void*, std::size_t size) {
    if (!property_binary_test_counting) return;
    const long long live = property_binary_test_live += static_cast<long long>(size);
    long long peak = property_binary_test_peak;
    while (live > peak && !property_binary_test_peak.compare_exchange_weak(peak, live)) {
    }
}

void property_binary_test_on_free(const volatile void* block) {
    if (!property_binary_test_counting) return;
    property_binary_test_live -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

// The most bytes `work` held at once.
template <class Work>
long long property_binary_test_peak_of(Work&& work) {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(property_binary_test_on_malloc, property_binary_test_on_free) != 0;
    EXPECT_TRUE(installed);
    property_binary_test_live = 0;
    property_binary_test_peak = 0;
    property_binary_test_counting = true;
    work();
    property_binary_test_counting = false;
    return property_binary_test_peak;
}

// Vectors nested `depth` deep, each claiming as many elements as the bytes
// left after its count could hold, the innermost's first element of a code
// nobody registered; zeros fill the input to `size` bytes.
std::string property_binary_test_nested_claims(int depth, std::size_t size) {
    std::string bytes;
    const auto put_u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    for (int level = 0; level < depth; ++level) {
        put_u32(static_cast<std::uint32_t>((size - bytes.size() - 4) / 4));
        put_u32(level + 1 < depth ? 1u : 0x270Fu);  // a vector, or the unknown code
    }
    bytes.resize(size, '\0');
    return bytes;
}
#endif

// Each of 256 nested vectors once made room for every element its count
// claimed, bounded only by the bytes left: twice the input in pointers per
// level, hundreds of times the input in all before the damage was found.
TEST_F(PropertyBinary, NestedVectorsOfADamagedInputTakeRoomTheInputCanHold) {
#ifdef PROPERTY_BINARY_TEST_ALLOCATION_HOOKS
    struct nesting_case {
        int depth;
        std::size_t size;
    };
    const nesting_case cases[] = {{2, 4096}, {50, 65536}, {200, 65536}, {255, 1 << 20}};
    for (const nesting_case& c : cases) {
        const std::string input = property_binary_test_nested_claims(c.depth, c.size);
        vector_property v;
        binary_input in(input);
        fixup_list fixups;
        bool read = true;
        const long long peak = property_binary_test_peak_of([&] { read = v.read(in, &fixups, nullptr); });
        EXPECT_FALSE(read) << c.depth << " levels";
        EXPECT_TRUE(v.empty()) << c.depth << " levels";
        // A pointer for every four bytes, and the elements made on the way.
        EXPECT_LE(peak, static_cast<long long>(2 * c.size + 64 * 1024)) << c.depth << " levels";
    }
#else
    GTEST_SKIP() << "the allocation hooks come with the sanitizer build, where this runs";
#endif
}

// Room made at once must not cut a sound input short: nested vectors with
// elements after them read whole.
TEST_F(PropertyBinary, NestedVectorsWithElementsAfterThemReadWhole) {
    vector_property inner;
    inner.push_back(new int_property(1));
    inner.push_back(new string_property("two"));
    vector_property middle;
    middle.push_back(new vector_property(inner));
    middle.push_back(new int_property(3));
    vector_property outer;
    outer.push_back(new vector_property(middle));
    outer.push_back(new vector_property(inner));
    outer.push_back(new string_property("four"));
    binary_output out;
    outer.write(out);
    const std::string bytes(out.bytes());
    vector_property read;
    binary_input in(bytes);
    ASSERT_TRUE(read.read(in, nullptr, nullptr));
    EXPECT_TRUE(in.at_end());
    EXPECT_TRUE(read.equals(&outer));
}

}  // namespace
