// Reading a copy buffer that came from another process: damaged, cut short
// or hostile bytes are refused with a reason, and the copier keeps what it
// had.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "copier_test_helpers.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;

constexpr std::uint32_t some_id = 5;

struct damage_case {
    const char* name;
    std::function<void(byte_builder&)> build;
    std::string reason;
};

void nested_vectors(byte_builder& b, int depth) {
    b.header().u32(1).head(type::table, some_id).u32(1).u32(prop::tags);
    for (int i = 0; i < depth; ++i) b.u32(opf::datatype::vector).u32(1);
    b.u32(opf::datatype::integer).u32(1);
    b.u32(0).tail().u32(0);
}

void nested_records(byte_builder& b, int depth) {
    b.header().u32(1);
    for (int i = 0; i < depth; ++i) b.head(type::table, some_id + i).u32(0).u32(1);
    b.bare_record(type::table, some_id + depth);
    for (int i = 0; i < depth; ++i) b.tail();
    b.u32(0);
}

const damage_case damage_cases[] = {
    {"type order count beyond the rest", [](byte_builder& b) { b.guid(opf::guid{}).u32(0).u32(0xFFFFFFFF); },
     "larger than the rest"},
    {"record count beyond the rest", [](byte_builder& b) { b.header().u32(1000).u32(0); }, "larger than the rest"},
    {"child count beyond the rest",
     [](byte_builder& b) { b.header().u32(1).head(type::table, some_id).u32(0).u32(0x10000000); },
     "larger than the rest"},
    {"value count beyond the rest",
     [](byte_builder& b) { b.header().u32(1).head(type::table, some_id).u32(0xFFFFFFFF); }, "larger than the rest"},
    {"vector count beyond the rest",
     [](byte_builder& b) {
         b.header().u32(1).head(type::table, some_id).u32(1).u32(prop::tags).u32(opf::datatype::vector).u32(0x7FFFFFFF);
     },
     "larger than the rest"},
    {"unknown datatype code",
     [](byte_builder& b) {
         b.header().u32(1).head(type::table, some_id).u32(1).u32(prop::width).u32(777).u32(1);
         b.u32(0).tail().u32(0);
     },
     "datatype code 777 is unknown"},
    {"string longer than the rest",
     [](byte_builder& b) {
         b.header().u32(1).head(type::table, some_id).u32(1).u32(prop::comment).u32(opf::datatype::string).u32(1000);
         b.u32(0).u32(0).tail().u32(0);
     },
     "is damaged"},
    {"unknown meta type", [](byte_builder& b) { b.header().u32(1).bare_record(4242, some_id).u32(0); },
     "meta type 4242 is unknown"},
    {"abstract meta type", [](byte_builder& b) { b.header().u32(1).bare_record(type::annotated, some_id).u32(0); },
     "meta type 13 is abstract"},
    {"object id recorded twice",
     [](byte_builder& b) {
         b.header().u32(2).bare_record(type::table, some_id).bare_record(type::container, some_id).u32(0);
     },
     "object id 5 is recorded twice"},
    {"child with its owner's id",
     [](byte_builder& b) {
         b.header().u32(1).head(type::table, some_id).u32(0).u32(1).bare_record(type::column, some_id).tail().u32(0);
     },
     "recorded twice"},
    {"vectors nested too deep", [](byte_builder& b) { nested_vectors(b, 300); }, "nested too deep"},
    {"records nested too deep", [](byte_builder& b) { nested_records(b, static_cast<int>(opf::max_object_depth) + 1); },
     "nested more than " + std::to_string(opf::max_object_depth) + " levels"},
};

class CopyBufferReadTest : public ::testing::Test {
protected:
    CopyBufferReadTest() {
        c = opf::framework::instance().new_copier(&source.m.model());
        c->copy(source.orders, true);
        c->add_user_value(3);
        before = bytes_of(*c);
    }

    bool read(const std::string& bytes, std::string& reason) {
        opf::binary_input in(std::string_view{bytes});
        return c->read(in, &reason);
    }

    source_model source;
    std::shared_ptr<opf::copier> c;
    std::string before;
};

TEST_F(CopyBufferReadTest, HandMadeBuffersOfTheseShapesRead) {
    // The builders of the damaged cases make readable buffers when sound.
    for (const auto& build : std::vector<std::function<void(byte_builder&)>>{
             [](byte_builder& b) { b.header().u32(1).bare_record(type::table, some_id).u32(0); },
             [](byte_builder& b) { nested_vectors(b, 200); },
             [](byte_builder& b) { nested_records(b, static_cast<int>(opf::max_object_depth)); }}) {
        byte_builder b;
        build(b);
        std::string reason;
        EXPECT_TRUE(read(b.bytes(), reason)) << reason;
        EXPECT_EQ(bytes_of(*c), b.bytes().substr(0, b.bytes().size() - 4) + before.substr(before.size() - 8))
            << "the user value kept comes after those read";
        c = opf::framework::instance().new_copier(&source.m.model());
        c->copy(source.orders, true);
        c->add_user_value(3);
    }
}

TEST_F(CopyBufferReadTest, DamagedBuffersAreRefusedAndChangeNothing) {
    for (const damage_case& d : damage_cases) {
        SCOPED_TRACE(d.name);
        byte_builder b;
        d.build(b);
        std::string reason;
        EXPECT_FALSE(read(b.bytes(), reason));
        EXPECT_NE(reason.find(d.reason), std::string::npos) << reason;
        EXPECT_EQ(bytes_of(*c), before);
    }
}

TEST_F(CopyBufferReadTest, EveryCutShortBufferIsRefused) {
    const std::string whole = before;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        std::string reason;
        ASSERT_FALSE(read(whole.substr(0, size), reason)) << size;
        EXPECT_FALSE(reason.empty());
        ASSERT_EQ(bytes_of(*c), before) << size;
    }
}

TEST_F(CopyBufferReadTest, ARefusedBufferLeavesTheCopierPastable) {
    std::string reason;
    byte_builder b;
    b.header().u32(1).bare_record(4242, some_id).u32(0);
    ASSERT_FALSE(read(b.bytes(), reason));
    scratch_model target;
    std::vector<opf::object*> pasted;
    ASSERT_TRUE(c->paste(&target.model(), {&target.root()}, &pasted));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(name_of(pasted[0]), "Orders");
}

}  // namespace
