#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/xml_document.h"
#include "test_meta_model.h"

namespace {

using namespace opf;

std::vector<std::uint32_t> meta_model_test_ids_of(const std::vector<meta_property*>& list) {
    std::vector<std::uint32_t> ids;
    for (const meta_property* p : list) ids.push_back(p->id());
    return ids;
}

struct meta_model_test_hook : semantic {
    meta_model_test_hook(int kind, int hook_id) : kind_(kind), id_(hook_id) {}
    int type() const override { return kind_; }
    int id() const override { return id_; }
    int kind_, id_;
};

std::vector<int> hook_ids(const meta_object& m, int kind) {
    std::vector<semantic_ptr> hooks;
    std::vector<int> ids;
    if (m.semantics(kind, hooks))
        for (const auto& h : hooks) ids.push_back(h->id());
    return ids;
}

// A scratch meta model: base A (props 1, 2), base B (props 2, 3), C derives
// from A then B.
struct MetaModelTest : ::testing::Test {
    void SetUp() override {
        opf_test::ensure_test_framework();
        a = mm.add_meta_object(100, "A", "First base", "");
        b = mm.add_meta_object(101, "B", "", "Bee");
        c = mm.add_meta_object(102, "C", "", "");
        a->add_property(1, "One", datatype::string, "from A");
        a->add_property(2, "Two", datatype::integer, "from A");
        b->add_property(2, "Two", datatype::real, "from B");
        b->add_property(3, "Three", datatype::boolean, "from B");
        c->add_base(a);
        c->add_base(b);
    }
    meta_model mm{5, "Scratch", ""};
    meta_object* a = nullptr;
    meta_object* b = nullptr;
    meta_object* c = nullptr;
};

TEST_F(MetaModelTest, FirstBaseWinsAndOrderIsOwnThenBases) {
    EXPECT_EQ(c->property(2)->definition(), "from A");
    EXPECT_EQ(c->property(2)->datatype(), datatype::integer);
    c->add_property(4, "Four", datatype::string, "");
    EXPECT_EQ(meta_model_test_ids_of(c->properties()), (std::vector<std::uint32_t>{4, 1, 2, 3}));
    // A type that declares the property itself hides both bases' versions.
    ASSERT_NE(c->add_property(2, "Two", datatype::long_long, "own"), nullptr);
    EXPECT_EQ(c->property(2)->definition(), "own");
    EXPECT_EQ(c->add_property(2, "Again", datatype::string, ""), nullptr);
}

TEST_F(MetaModelTest, LookupsByNameAndId) {
    EXPECT_EQ(c->property_by_name("Three")->id(), 3u);
    EXPECT_EQ(c->property_by_name("three"), nullptr);
    EXPECT_TRUE(c->has_property(1));
    EXPECT_FALSE(c->has_property(99));
    EXPECT_EQ(mm.meta_object_by_name("B"), b);
    EXPECT_EQ(mm.meta_object(102), c);
    EXPECT_EQ(mm.meta_object(103), nullptr);
    EXPECT_EQ(mm.add_meta_object(101, "Dup", "", ""), nullptr);
}

// The look-up by name keeps an index of the names: a renamed property is
// found by its new name only, a new one at once, and where two share a name
// the first by id still wins.
TEST_F(MetaModelTest, LookupsByNameFollowRenamesAndNewProperties) {
    meta_property* three = c->property_by_name("Three");
    ASSERT_NE(three, nullptr);
    three->set_attribute(meta_attr::name, string_property("Renamed"));
    EXPECT_EQ(c->property_by_name("Three"), nullptr);
    EXPECT_EQ(c->property_by_name("Renamed"), three);
    // A base's property renamed after the look-up learnt the names.
    b->property(3)->set_attribute(meta_attr::name, string_property("Three"));
    EXPECT_EQ(c->property_by_name("Three"), three);
    c->add_property(5, "Five", datatype::string, "");
    EXPECT_EQ(c->property_by_name("Five")->id(), 5u);
    c->add_property(6, "One", datatype::string, "");
    EXPECT_EQ(c->property_by_name("One")->id(), 1u);
}

// Child types are looked up by name through an index too: a child type
// without a name of its own is named by its child meta type, so renaming
// that type renames it; a named one follows its own renames; a child type
// added or inherited later is found at once.
TEST_F(MetaModelTest, ChildTypesByNameFollowRenamesOfThemAndOfTheirTypes) {
    meta_object* part = mm.add_meta_object(110, "Part", "", "");
    meta_object* note = mm.add_meta_object(111, "Note", "", "");
    meta_object* tag = mm.add_meta_object(112, "Tag", "", "");
    a->add_child_type(part->id());
    meta_composition* notes = c->add_child_type(note->id(), "Notes", "");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(c->composition_by_name("Part"), c->composition(part->id()));
    EXPECT_EQ(c->composition_by_name("Notes"), notes);
    EXPECT_EQ(c->composition_by_name("Note"), nullptr);

    part->set_attribute(meta_attr::name, string_property("Piece"));
    EXPECT_EQ(c->composition_by_name("Part"), nullptr);
    EXPECT_EQ(c->composition_by_name("Piece"), c->composition(part->id()));
    notes->set_attribute(meta_attr::name, string_property("Remarks"));
    EXPECT_EQ(c->composition_by_name("Notes"), nullptr);
    EXPECT_EQ(c->composition_by_name("Remarks"), notes);

    b->add_child_type(tag->id());
    EXPECT_EQ(c->composition_by_name("Tag"), c->composition(tag->id()));
    c->remove_base(b);
    EXPECT_EQ(c->composition_by_name("Tag"), nullptr);
}

// Ids small enough for the index by id and larger ones searched in the
// list, added out of order: each is found, its neighbours are not, a
// duplicate is refused on either side, and clearing forgets them all.
TEST(MetaModelLookup, FindsEachIdAndNothingBesideIt) {
    const std::vector<std::uint32_t> ids = {4096, 7, 0, 4095, 1, 49999, 50000, 300, 0xFFFFFFFFu, 4097};
    meta_model mm(meta_model::application_id, "Lookup", "");
    for (std::uint32_t id : ids) ASSERT_NE(mm.add_meta_object(id, "T" + std::to_string(id), "", ""), nullptr) << id;

    std::vector<std::uint32_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::uint32_t> listed;
    for (const meta_object* m : mm.meta_object_list()) listed.push_back(m->id());
    EXPECT_EQ(listed, sorted);

    for (std::uint32_t id : ids) {
        const meta_object* found = mm.meta_object(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->id(), id);
        EXPECT_EQ(found->name(), "T" + std::to_string(id));
        EXPECT_EQ(mm.add_meta_object(id, "Again", "", ""), nullptr) << id;
        EXPECT_EQ(mm.meta_object(id), found) << id;
    }
    for (std::uint32_t absent : {2u, 6u, 8u, 299u, 301u, 4094u, 4098u, 5000u, 49998u, 50001u, 0xFFFFFFFEu})
        EXPECT_EQ(mm.meta_object(absent), nullptr) << absent;

    mm.clear();
    for (std::uint32_t id : ids) EXPECT_EQ(mm.meta_object(id), nullptr) << id;
    EXPECT_NE(mm.add_meta_object(7, "Seven", "", ""), nullptr);
    EXPECT_EQ(mm.meta_object(7)->name(), "Seven");
}

// Property look-ups by id over types of every small size and a large one,
// own and inherited ids mixed: each id is found, the ids around it, below
// the first and past the last are not.
TEST(MetaModelLookup, FindsEachPropertyIdAndNothingBesideIt) {
    for (std::uint32_t count : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 9u, 16u, 17u, 300u}) {
        SCOPED_TRACE(count);
        meta_model mm(meta_model::application_id, "Properties", "");
        meta_object* base = mm.add_meta_object(10, "Base", "", "");
        meta_object* type = mm.add_meta_object(11, "Type", "", "");
        type->add_base(base);
        std::vector<std::uint32_t> ids;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t id = 5 + i * 3;
            ids.push_back(id);
            // Every other property comes from the base.
            meta_object* holder = i % 2 == 0 ? type : base;
            ASSERT_NE(holder->add_property(id, "P" + std::to_string(id), datatype::integer, ""), nullptr);
        }
        ASSERT_EQ(type->all_properties().size(), count);
        for (std::uint32_t id : ids) {
            const meta_property* found = type->property(id);
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ(found->id(), id);
            EXPECT_EQ(found->name(), "P" + std::to_string(id));
            EXPECT_EQ(type->property(id - 1), nullptr) << id;
            EXPECT_EQ(type->property(id + 1), nullptr) << id;
        }
        for (std::uint32_t absent : {0u, 4u, 5 + count * 3, 0xFFFFFFFFu})
            EXPECT_EQ(type->property(absent), nullptr) << absent;
    }
}

TEST_F(MetaModelTest, CacheSeesLaterChangesOfBases) {
    ASSERT_EQ(meta_model_test_ids_of(c->properties()), (std::vector<std::uint32_t>{1, 2, 3}));
    b->add_property(5, "Five", datatype::string, "");
    EXPECT_EQ(meta_model_test_ids_of(c->properties()), (std::vector<std::uint32_t>{1, 2, 3, 5}));
    // A grandchild hears of it too.
    meta_object* d = mm.add_meta_object(103, "D", "", "");
    d->add_base(c);
    ASSERT_TRUE(d->has_property(5));
    a->add_property(6, "Six", datatype::string, "");
    EXPECT_TRUE(d->has_property(6));
    EXPECT_TRUE(a->remove_property(6));
    EXPECT_FALSE(d->has_property(6));
    c->remove_base(b);
    EXPECT_EQ(meta_model_test_ids_of(d->properties()), (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(MetaModelTest, DoNotInheritPropertyAfterDerivedComputedItsList) {
    ASSERT_TRUE(c->has_property(3));
    b->do_not_inherit_property(3);
    EXPECT_TRUE(b->has_property(3));
    EXPECT_FALSE(c->has_property(3));
}

TEST_F(MetaModelTest, OverridePropertyAnswersInheritedUntilChanged) {
    EXPECT_EQ(c->override_property(99), nullptr);
    EXPECT_EQ(a->override_property(1), nullptr);  // already an own property of A
    meta_property* over = c->override_property(1);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->name(), "One");
    EXPECT_EQ(over->definition(), "from A");
    EXPECT_EQ(over->datatype(), datatype::string);
    over->set_attribute(meta_attr::definition, string_property("mine"));
    EXPECT_EQ(c->property(1)->definition(), "mine");
    EXPECT_EQ(a->property(1)->definition(), "from A");
    EXPECT_EQ(c->override_property(1), nullptr);
}

// The datatype is held between asks: every way its attribute can change,
// on the property or on the one it overrides, is seen by the next ask.
TEST_F(MetaModelTest, DatatypeFollowsEveryChangeOfItsPropertyClass) {
    meta_property* over = c->override_property(1);
    ASSERT_NE(over, nullptr);
    meta_property* base = a->property(1);
    EXPECT_EQ(over->datatype(), datatype::string);
    base->set_attribute(meta_attr::property_class, uint_property(datatype::integer));
    EXPECT_EQ(over->datatype(), datatype::integer);
    over->set_attribute(meta_attr::property_class, uint_property(datatype::boolean));
    EXPECT_EQ(over->datatype(), datatype::boolean);
    EXPECT_EQ(base->datatype(), datatype::integer);
    over->reset_attribute(meta_attr::property_class);  // to the attribute's default, 0
    EXPECT_EQ(over->datatype(), 0u);
    EXPECT_TRUE(over->remove_attribute(meta_attr::property_class));
    EXPECT_EQ(over->datatype(), datatype::integer);
    over->remove_base(base);
    EXPECT_EQ(over->datatype(), 0u);
    over->add_base(base);
    EXPECT_EQ(over->datatype(), datatype::integer);
    EXPECT_TRUE(base->remove_attribute(meta_attr::property_class));
    EXPECT_EQ(over->datatype(), 0u);
}

TEST_F(MetaModelTest, DisplayNameIsOwnAlternativeNameOnly) {
    EXPECT_EQ(b->display_name(), "Bee");
    EXPECT_EQ(a->display_name(), "A");
    // C has no alternative name of its own, even though B has one.
    EXPECT_EQ(c->display_name(), "C");
    EXPECT_EQ(c->name(), "C");
}

TEST_F(MetaModelTest, InheritedAttributesFollowBaseOrder) {
    a->set_attribute(meta_attr::deprecated, bool_property(true));  // not inherited
    a->set_attribute(meta_attr::skip_in_compare, bool_property(true));
    b->set_attribute(meta_attr::skip_in_compare, bool_property(false));
    EXPECT_EQ(c->find_attribute(meta_attr::deprecated), nullptr);
    ASSERT_NE(c->attribute_value(meta_attr::skip_in_compare), nullptr);
    EXPECT_EQ(c->attribute_value(meta_attr::skip_in_compare)->as_string(), "True");
    // The definition is inherited: C has none of its own.
    EXPECT_EQ(c->definition(), "First base");
    auto all = c->attributes();
    EXPECT_TRUE(all.count(meta_attr::skip_in_compare));
    EXPECT_FALSE(all.count(meta_attr::deprecated));
}

TEST_F(MetaModelTest, ResetAttributeUsesRegisteredDefault) {
    a->reset_attribute(meta_attr::generic_object);
    EXPECT_EQ(a->attribute_value(meta_attr::generic_object)->as_string(), "True");
    a->set_attribute(meta_attr::property_default_value, string_property("x"));
    a->reset_attribute(meta_attr::property_default_value);  // no default value registered
    EXPECT_EQ(a->find_attribute(meta_attr::property_default_value), nullptr);
    EXPECT_FALSE(a->remove_attribute(meta_attr::property_default_value));
}

TEST_F(MetaModelTest, IsBaseOfAndInheritsFrom) {
    meta_object* d = mm.add_meta_object(103, "D", "", "");
    d->add_base(c);
    EXPECT_TRUE(a->is_base_of(103));
    EXPECT_TRUE(c->is_base_of(103));
    EXPECT_FALSE(d->is_base_of(103));
    EXPECT_FALSE(a->is_base_of(999));
    EXPECT_TRUE(d->inherits_from(100, true));
    EXPECT_FALSE(d->inherits_from(100, false));
}

// The answer is kept per type: it must follow bases added and removed
// anywhere along the chain, not only on the type asked.
TEST_F(MetaModelTest, InheritsFromFollowsChangesAlongTheChain) {
    meta_object* d = mm.add_meta_object(103, "D", "", "");
    meta_object* e = mm.add_meta_object(104, "E", "", "");
    meta_object* f = mm.add_meta_object(105, "F", "", "");
    d->add_base(c);
    const auto derives = [&](const meta_object* type) {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id = 100; id <= 105; ++id)
            if (type->inherits_from(id, true)) ids.push_back(id);
        return ids;
    };
    ASSERT_EQ(derives(d), (std::vector<std::uint32_t>{100, 101, 102}));
    ASSERT_TRUE(derives(f).empty());

    struct step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::uint32_t> of_d;
    };
    const std::vector<step> steps = {
        {"a base gains a base", [&] { a->add_base(e); }, {100, 101, 102, 104}},
        {"that base gains one in turn", [&] { e->add_base(f); }, {100, 101, 102, 104, 105}},
        {"one of two paths to it goes", [&] { b->add_base(e); a->remove_base(e); }, {100, 101, 102, 104, 105}},
        {"the last path goes", [&] { c->remove_base(b); }, {100, 102}},
        {"the type itself loses its base", [&] { d->remove_base(c); }, {}},
    };
    for (const step& s : steps) {
        s.apply();
        EXPECT_EQ(derives(d), s.of_d) << s.change;
        EXPECT_FALSE(d->inherits_from(103, true)) << s.change;
    }
    EXPECT_TRUE(b->inherits_from(105, true));
    EXPECT_FALSE(b->inherits_from(105, false));
}

TEST_F(MetaModelTest, KindsAreUnionOfBases) {
    a->add_kind(100);
    b->add_kind(101);
    c->add_kind(102);
    EXPECT_EQ(c->kinds(), (std::vector<std::uint32_t>{100, 101, 102}));
    EXPECT_TRUE(c->is_kind_of(101));
    EXPECT_FALSE(a->is_kind_of(102));
    b->add_kind(7);
    EXPECT_TRUE(c->is_kind_of(7));
}

TEST_F(MetaModelTest, OwnKindsLeaveTheBasesOut) {
    a->add_kind(100);
    c->add_kind(102);
    c->add_kind(100);  // also a base's: still one of its own
    c->add_kind(102);
    EXPECT_EQ(c->own_kinds(), (std::vector<std::uint32_t>{100, 102}));
    EXPECT_TRUE(b->own_kinds().empty());
}

TEST_F(MetaModelTest, CompositionsInheritAndFallBackToChildType) {
    a->add_child_type(101);
    EXPECT_EQ(a->add_child_type(101), nullptr);
    EXPECT_EQ(a->add_child_type(999), nullptr);  // unknown child type
    ASSERT_TRUE(c->has_child_type(101));
    const meta_composition* bees = c->composition(101);
    EXPECT_EQ(bees->name(), "B");
    EXPECT_EQ(bees->display_name(), "Bee");
    EXPECT_EQ(bees->child_meta_object(), b);
    EXPECT_TRUE(bees->bases().empty());
    a->do_not_inherit_child_type(101);
    EXPECT_FALSE(c->has_child_type(101));
    EXPECT_TRUE(a->has_child_type(101));
}

TEST_F(MetaModelTest, HooksRunBaseFirstAndAreInheritedById) {
    EXPECT_TRUE(a->add_semantic(new meta_model_test_hook(7, 1)));
    auto* refused = new meta_model_test_hook(7, 1);
    EXPECT_FALSE(a->add_semantic(refused));
    delete refused;  // a refused hook stays with the caller
    EXPECT_TRUE(b->add_semantic(new meta_model_test_hook(7, 2)));
    EXPECT_TRUE(c->add_semantic(new meta_model_test_hook(7, 3)));
    EXPECT_TRUE(c->add_semantic(new meta_model_test_hook(7, 1)));  // same id as A's: ignored in the merge
    EXPECT_EQ(hook_ids(*c, 7), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(c->semantic(2)->id(), 2);
    EXPECT_EQ(c->semantic(42), nullptr);
    EXPECT_TRUE(hook_ids(*c, 8).empty());
    b->do_not_inherit_semantic(2);
    EXPECT_EQ(hook_ids(*c, 7), (std::vector<int>{1, 3}));
    EXPECT_EQ(mm.meta_object(101)->all_semantics()->at(7).size(), 1u);
}

// A type's own hook that takes the place of an inherited one: the merged list
// keeps the inherited position, derived types see the replacement there, and
// the base keeps its own hook.
TEST_F(MetaModelTest, HookInPlaceOfInheritedKeepsItsPosition) {
    ASSERT_TRUE(a->add_semantic(new meta_model_test_hook(7, 1)));
    ASSERT_TRUE(a->add_semantic(new meta_model_test_hook(7, 2)));
    ASSERT_TRUE(b->add_semantic(new meta_model_test_hook(7, 3)));
    auto* replacement = new meta_model_test_hook(7, 2);
    ASSERT_TRUE(c->override_semantic(replacement));
    ASSERT_TRUE(c->add_semantic(new meta_model_test_hook(7, 4)));
    EXPECT_EQ(hook_ids(*c, 7), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(c->semantic(2), replacement);
    EXPECT_NE(a->semantic(2), replacement);

    meta_object* d = mm.add_meta_object(103, "D", "", "");
    d->add_base(c);
    EXPECT_EQ(d->semantic(2), replacement);
    EXPECT_EQ(hook_ids(*d, 7), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(MetaModelTest, HookInPlaceOfInheritedCases) {
    // Nothing inherited with the id: appended like any own hook.
    auto* alone = new meta_model_test_hook(8, 5);
    ASSERT_TRUE(c->override_semantic(alone));
    EXPECT_EQ(c->semantic(5), alone);
    // An own hook of the kind with the id already there: refused, not taken.
    auto* second = new meta_model_test_hook(8, 5);
    EXPECT_FALSE(c->override_semantic(second));
    delete second;
    // Another kind with the same id does not meet it.
    ASSERT_TRUE(a->add_semantic(new meta_model_test_hook(9, 5)));
    EXPECT_EQ(hook_ids(*c, 9), (std::vector<int>{5}));
    EXPECT_EQ(hook_ids(*c, 8), (std::vector<int>{5}));
    // A plain own hook still cannot replace an inherited one.
    ASSERT_TRUE(a->add_semantic(new meta_model_test_hook(8, 6)));
    auto* plain = new meta_model_test_hook(8, 6);
    ASSERT_TRUE(c->add_semantic(plain));
    EXPECT_NE(c->semantic(6), plain);
}

TEST_F(MetaModelTest, TypeWithoutHooksHasNoTable) { EXPECT_EQ(c->all_semantics(), nullptr); }

TEST_F(MetaModelTest, ClearDeletesDerivedAndBasesInAnyOrder) {
    meta_object* d = mm.add_meta_object(99, "D", "", "");  // sorts before its base
    d->add_base(c);
    mm.clear();
    EXPECT_TRUE(mm.meta_objects().empty());
}

TEST(MetaRecords, MetaPropertyBinaryRoundTrip) {
    opf_test::ensure_test_framework();
    meta_property p(50001, "Owner Note", "help", "");
    p.set_attribute(meta_attr::property_class, uint_property(6));
    p.set_class_id(7);
    binary_output out;
    p.write(out);

    meta_property back(0);
    binary_input in(out.bytes());
    ASSERT_TRUE(back.read(in));
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.id(), 50001u);
    EXPECT_EQ(back.name(), "Owner Note");
    EXPECT_EQ(back.definition(), "help");
    EXPECT_EQ(back.datatype(), 6u);
    EXPECT_EQ(back.class_id(), 7u);
}

TEST(MetaRecords, MetaBaseBinaryIsExact) {
    opf_test::ensure_test_framework();
    meta_property p(3);
    p.set_attribute(meta_attr::deprecated, bool_property(true));
    binary_output out;
    p.meta_base::write(out);
    const std::string expected(
        "\x03\0\0\0"
        "\x01\0\0\0"
        "\x0f\0\0\0"
        "\x02\0\0\0"
        "\x01",
        17);
    EXPECT_EQ(out.bytes(), expected);
}

TEST(MetaRecords, TruncatedOrHostileBinaryFailsCleanly) {
    opf_test::ensure_test_framework();
    meta_property p(50002, "N", "", "");
    binary_output out;
    p.write(out);
    const std::string bytes = out.bytes();
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        meta_property back(0);
        binary_input in(bytes.data(), cut);
        EXPECT_FALSE(back.read(in)) << "cut at " << cut;
    }
    // A count of attributes far beyond what the input holds.
    const std::string hostile(
        "\x01\0\0\0"
        "\xff\xff\xff\x7f",
        8);
    meta_property back(0);
    binary_input in(hostile);
    EXPECT_FALSE(back.read(in));
    // An unknown datatype code.
    const std::string unknown(
        "\x01\0\0\0"
        "\x01\0\0\0"
        "\x00\0\0\0"
        "\x39\x30\0\0",
        16);
    binary_input in2(unknown);
    EXPECT_FALSE(back.read(in2));
}

TEST(MetaRecords, MetaPropertyXmlRoundTrip) {
    opf_test::ensure_test_framework();
    meta_property p(50003, "Remarks & <Notes>", "", "");
    p.set_attribute(meta_attr::property_class, uint_property(6));
    p.set_class_id(9);
    xml_document doc = xml_document::create("udps");
    xml_element* e = add_xml_elem(doc.root(), "udp");
    p.write_xml(e);

    std::string error;
    xml_document parsed = xml_document::parse(doc.serialize(), error);
    ASSERT_TRUE(parsed) << error;
    meta_property back(0);
    ASSERT_TRUE(back.read_xml(get_xml_elem(parsed.root(), "udp")));
    EXPECT_EQ(back.id(), 50003u);
    EXPECT_EQ(back.name(), "Remarks & <Notes>");
    EXPECT_EQ(back.datatype(), 6u);
    EXPECT_EQ(back.class_id(), 9u);
}

TEST(MetaRecords, MetaAttributeRecordRoundTrip) {
    opf_test::ensure_test_framework();
    for (const meta_attribute* original : {framework::instance().meta_attribute(meta_attr::name),
                                           framework::instance().meta_attribute(meta_attr::property_default_value)}) {
        binary_output out;
        original->write(out);
        binary_input in(out.bytes());
        auto back = meta_attribute::read(in);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->id(), original->id());
        EXPECT_EQ(back->name(), original->name());
        EXPECT_EQ(back->is_inherited(), original->is_inherited());
        ASSERT_EQ(back->default_value() != nullptr, original->default_value() != nullptr);
        if (original->default_value()) {
            EXPECT_TRUE(back->default_value()->equals(original->default_value()));
        }
    }
}

}  // namespace
