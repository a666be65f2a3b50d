// Element operations of vector values and their ownership.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opf/datatype_registry.h"
#include "opf/property.h"

namespace {

using namespace opf;

// Counts live instances so that tests can see deletions.
class counted_property : public abstract_property {
public:
    explicit counted_property(std::string name) : name_(std::move(name)) { ++alive; }
    counted_property(const counted_property& other) : abstract_property(other), name_(other.name_ + "'") { ++alive; }
    ~counted_property() override { --alive; }
    abstract_property* clone() const override { return new counted_property(*this); }
    bool equals(const abstract_property* other) const override {
        const auto* o = dynamic_cast<const counted_property*>(other);
        return o != nullptr && o->name_ == name_;
    }
    void to_string(std::string& out) const override { out = name_; }
    void from_string(const std::string& text) override { name_ = text; }
    void write_xml(xml_element*, std::uint32_t) const override {}
    bool read_xml(const xml_element*, std::uint32_t, fixup_list&, object*) override { return true; }
    void write(binary_output&) const override {}
    bool read(binary_input&, fixup_list*, object*) override { return true; }

    static inline int alive = 0;

private:
    std::string name_;
};

class VectorProperty : public ::testing::Test {
protected:
    static void SetUpTestSuite() { register_framework_datatypes(); }
    void SetUp() override {
        elems_.clear();
        for (const char* name : {"a", "b", "c"}) {
            auto* e = new counted_property(name);
            v_.push_back(e);
            elems_.push_back(e);
        }
    }
    void TearDown() override {
        v_.clear();
        EXPECT_EQ(counted_property::alive, 0);
    }

    std::string names() const {
        std::string s;
        for (const abstract_property* e : v_.elements()) s += e == nullptr ? "-" : e->as_string();
        return s;
    }

    vector_property v_;
    std::vector<abstract_property*> elems_;  // a, b, c
};

TEST_F(VectorProperty, ElementAt) {
    EXPECT_EQ(v_.element_at(0), elems_[0]);
    EXPECT_EQ(v_.element_at(2), elems_[2]);
    EXPECT_EQ(v_.element_at(3), nullptr);
    EXPECT_EQ(v_.element_at(static_cast<std::size_t>(-1)), nullptr);
}

TEST_F(VectorProperty, InsertAt) {
    auto* d = new counted_property("d");
    EXPECT_TRUE(v_.insert_at(1, d));
    EXPECT_EQ(names(), "adbc");
    auto* e = new counted_property("e");
    EXPECT_TRUE(v_.insert_at(4, e));  // the size appends
    EXPECT_EQ(names(), "adbce");
    counted_property f("f");
    EXPECT_FALSE(v_.insert_at(6, &f));  // beyond: nothing, the caller keeps it
    EXPECT_EQ(names(), "adbce");
}

TEST_F(VectorProperty, SetAtAndRemoveAtLeaveTheOldElementToTheCaller) {
    auto* d = new counted_property("d");
    EXPECT_TRUE(v_.set_at(1, d));
    EXPECT_EQ(names(), "adc");
    EXPECT_EQ(counted_property::alive, 4);  // b not deleted
    delete elems_[1];
    EXPECT_FALSE(v_.set_at(3, d));

    EXPECT_TRUE(v_.remove_at(0));
    EXPECT_EQ(names(), "dc");
    EXPECT_EQ(counted_property::alive, 3);  // a not deleted
    delete elems_[0];
    EXPECT_FALSE(v_.remove_at(2));
    EXPECT_EQ(names(), "dc");
}

TEST_F(VectorProperty, MoveElement) {
    struct move_case {
        std::size_t from;
        std::size_t to;
        bool result;
        const char* after;
    };
    const move_case cases[] = {
        {0, 2, true, "bca"},  // to counts after the removal: 2 appends
        {2, 0, true, "cab"},  {1, 1, true, "abc"},
        {0, 1, true, "bac"},  {3, 0, true, "abc"},  // from beyond the end: nothing, true
        {0, 3, false, "abc"},                       // target beyond the end: element stays, false
    };
    for (const auto& c : cases) {
        v_.clear();
        SetUp();
        EXPECT_EQ(v_.move_element(c.from, c.to), c.result) << c.from << "->" << c.to;
        EXPECT_EQ(names(), c.after) << c.from << "->" << c.to;
    }
}

TEST_F(VectorProperty, MoveElementsToEnd) {
    struct list_case {
        std::vector<int> listed;  // indexes into a, b, c; 3 is a new element d
        const char* after;
    };
    const list_case cases[] = {
        {{0}, "bca"}, {{3}, "abcd"}, {{2, 0}, "bca"}, {{0, 1, 2}, "abc"}, {{}, "abc"}, {{1, 1}, "acb"},
    };
    for (const auto& c : cases) {
        v_.clear();
        SetUp();
        vector_property list;
        for (int i : c.listed) list.push_back(i < 3 ? elems_[static_cast<std::size_t>(i)] : new counted_property("d"));
        v_.move_elements_to_end(list);
        EXPECT_EQ(names(), c.after);
        // The listed pointers now belong to v_; take them out of the list.
        while (!list.empty()) list.remove_at(0);
    }
    EXPECT_EQ(counted_property::alive, 3);  // d went with an earlier clear; nothing freed twice
}

TEST_F(VectorProperty, MoveElementsToEndIgnoresScalarsAndItself) {
    int_property scalar(1);
    v_.move_elements_to_end(scalar);
    EXPECT_EQ(names(), "abc");
    v_.move_elements_to_end(v_);
    EXPECT_EQ(names(), "abc");
    scalar.move_elements_to_end(v_);  // scalars do nothing
    EXPECT_EQ(scalar.value(), 1);
}

TEST_F(VectorProperty, CloneAndCopyAreDeep) {
    v_.push_back(nullptr);
    std::unique_ptr<abstract_property> copy(v_.clone());
    auto* cloned = dynamic_cast<vector_property*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->size(), 4u);
    EXPECT_EQ(cloned->element_at(3), nullptr);  // null stays null
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(cloned->element_at(i), v_.element_at(i));
        EXPECT_EQ(cloned->element_at(i)->as_string(), v_.element_at(i)->as_string() + "'");
    }
    EXPECT_EQ(counted_property::alive, 6);

    vector_property assigned;
    assigned.push_back(new counted_property("z"));
    assigned = v_;
    EXPECT_EQ(assigned.size(), 4u);
    EXPECT_EQ(counted_property::alive, 9);  // z deleted, three more clones
    vector_property& itself = assigned;
    assigned = itself;
    EXPECT_EQ(counted_property::alive, 9);
    copy.reset();
    assigned.clear();
    EXPECT_EQ(counted_property::alive, 3);
}

TEST_F(VectorProperty, DestructorDeletesEveryElement) {
    {
        vector_property owner;
        owner.push_back(new counted_property("x"));
        owner.push_back(nullptr);
        owner.push_back(new counted_property("y"));
        EXPECT_EQ(counted_property::alive, 5);
    }
    EXPECT_EQ(counted_property::alive, 3);
}

TEST_F(VectorProperty, EqualityWithNullElements) {
    v_.clear();
    vector_property other;
    v_.push_back(nullptr);
    other.push_back(nullptr);
    EXPECT_TRUE(v_.equals(&other));
    other.set_at(0, new int_property(1));
    EXPECT_FALSE(v_.equals(&other));
    EXPECT_FALSE(other.equals(&v_));
}

}  // namespace
