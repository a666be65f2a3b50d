#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meta/instance_meta_model.h"
#include "meta/meta_object_proxy.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "test_meta_model.h"

namespace {

using namespace opf;

std::vector<std::uint32_t> ids_of(const std::vector<meta_property*>& list) {
    std::vector<std::uint32_t> ids;
    for (const meta_property* p : list) ids.push_back(p->id());
    return ids;
}

std::vector<std::uint32_t> ids_of(const std::vector<meta_composition*>& list) {
    std::vector<std::uint32_t> ids;
    for (const meta_composition* c : list) ids.push_back(c->id());
    return ids;
}

std::vector<observer*> observers_of(meta_object* type) { return dynamic_cast<subject&>(*type).observers(); }

struct hook : semantic {
    hook(int kind, int hook_id) : kind_(kind), id_(hook_id) {}
    int type() const override { return kind_; }
    int id() const override { return id_; }
    int kind_, id_;
};

constexpr std::uint32_t generic = 3;
constexpr std::uint32_t holder = 20;
constexpr std::uint32_t part = 21;
constexpr std::uint32_t note = 22;
constexpr std::uint32_t spare = 23;
constexpr std::uint32_t size_prop = 201;
constexpr std::uint32_t udp = 50001;

// A scratch application meta model: an abstract generic base with "Name";
// "Holder" (own property "Size", a hook, children "Note" and "Part" declared
// in that order) and its children types.
struct InstanceMetaModelTest : ::testing::Test {
    void SetUp() override {
        opf_test::ensure_test_framework();
        app->set_version(7);
        app->set_minor_version(22);
        base = app->add_meta_object(generic, "Generic", "", "");
        base->set_abstract(true);
        base->add_property(1, "Name", datatype::string, "");
        owner = app->add_meta_object(holder, "Holder", "Holds parts", "Box");
        meta_object* child = app->add_meta_object(part, "Part", "", "Piece");
        meta_object* other = app->add_meta_object(note, "Note", "", "");
        app->add_meta_object(spare, "Spare", "", "");
        for (meta_object* m : {owner, child, other}) {
            m->add_base(base);
            m->add_kind(m->id());
        }
        owner->add_property(size_prop, "Size", datatype::integer, "How big");
        owner->set_attribute(opf_test::attr_reportable, bool_property(true));
        owner->set_attribute(meta_attr::deprecated, bool_property(true));
        owner->add_semantic(new hook(8, 77));
        owner->add_child_type(note);
        owner->add_child_type(part, "Parts", "The parts it holds")
            ->set_attribute(meta_attr::use_in_compare_if_incomplete, bool_property(true));
        owner->do_not_inherit_property(size_prop);
    }

    meta_object_proxy& proxy_of(meta_model& instance, std::uint32_t id) {
        auto* proxy = dynamic_cast<meta_object_proxy*>(instance.meta_object(id));
        EXPECT_NE(proxy, nullptr);
        return *proxy;
    }

    std::unique_ptr<meta_model> app = std::make_unique<meta_model>(0, "Scratch Application", "");
    meta_object* base = nullptr;
    meta_object* owner = nullptr;
};

TEST_F(InstanceMetaModelTest, HoldsOneForwardingProxyPerApplicationType) {
    auto instance = make_instance_meta_model(*app);
    app->add_meta_object(99, "Late", "", "");

    EXPECT_EQ(instance->id(), 1u);
    EXPECT_EQ(instance->name(), "Instance Meta Model");
    EXPECT_EQ(instance->definition(), "");
    EXPECT_EQ(instance->version(), 7);
    EXPECT_EQ(instance->minor_version(), 22);
    ASSERT_EQ(instance->meta_objects().size(), 5u);
    for (meta_object* m : instance->meta_objects()) {
        auto* proxy = dynamic_cast<meta_object_proxy*>(m);
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(&proxy->target(), app->meta_object(m->id()));
        EXPECT_FALSE(proxy->owns_target());
        EXPECT_EQ(proxy->owning_meta_model(), instance.get());
    }
    EXPECT_EQ(instance->meta_object(99), nullptr);
    EXPECT_EQ(instance->meta_object_by_name("Part"), instance->meta_object(part));
}

TEST_F(InstanceMetaModelTest, ProxyAnswersReadsFromTheApplicationType) {
    auto instance = make_instance_meta_model(*app);
    meta_object& proxy = proxy_of(*instance, holder);

    EXPECT_EQ(proxy.property(size_prop), owner->property(size_prop));
    EXPECT_EQ(proxy.property_by_name("Name"), base->property(1));
    EXPECT_EQ(ids_of(proxy.properties()), ids_of(owner->properties()));
    EXPECT_TRUE(proxy_of(*instance, generic).is_abstract());
    EXPECT_FALSE(proxy.is_abstract());
    EXPECT_EQ(proxy.name(), "Holder");
    EXPECT_EQ(proxy.display_name(), "Box");
    EXPECT_EQ(proxy.definition(), "Holds parts");
    EXPECT_TRUE(proxy.is_kind_of(holder));
    EXPECT_EQ(proxy.kinds(), owner->kinds());
    EXPECT_EQ(proxy.own_kinds(), owner->own_kinds());
    EXPECT_TRUE(proxy.inherits_from(generic, false));
    EXPECT_TRUE(proxy_of(*instance, generic).is_base_of(holder));
    EXPECT_EQ(proxy.bases(), owner->bases());
    EXPECT_TRUE(proxy.property_not_inherited(size_prop));
    EXPECT_EQ(proxy.find_attribute(opf_test::attr_reportable), owner->find_attribute(opf_test::attr_reportable));
    ASSERT_NE(proxy.semantic(77), nullptr);
    EXPECT_EQ(proxy.semantic(77), owner->semantic(77));
    std::vector<semantic_ptr> hooks;
    EXPECT_TRUE(proxy.semantics(8, hooks));
    EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(InstanceMetaModelTest, AddingAPropertyMakesAModelLocalType) {
    auto instance = make_instance_meta_model(*app);
    meta_object_proxy& proxy = proxy_of(*instance, holder);
    const std::vector<std::uint32_t> application_ids = ids_of(owner->properties());

    meta_property* added = proxy.add_property(udp, "Owner Email", datatype::string, "Who to ask");
    ASSERT_NE(added, nullptr);

    // The application type is untouched; the proxy shows the new property
    // first, then everything it showed before.
    EXPECT_EQ(owner->property(udp), nullptr);
    EXPECT_EQ(ids_of(owner->properties()), application_ids);
    EXPECT_EQ(proxy.property(udp), added);
    EXPECT_EQ(proxy.property_by_name("Owner Email"), added);
    EXPECT_EQ(proxy.property(size_prop), owner->property(size_prop));
    std::vector<std::uint32_t> expected{udp};
    expected.insert(expected.end(), application_ids.begin(), application_ids.end());
    EXPECT_EQ(ids_of(proxy.properties()), expected);

    // The model-local type derives from the application type alone and is
    // not listed; the proxy keeps its place in the instance meta model.
    ASSERT_TRUE(proxy.owns_target());
    EXPECT_NE(&proxy.target(), owner);
    EXPECT_EQ(proxy.target().bases(), std::vector<meta_object*>{owner});
    EXPECT_EQ(proxy.target().owning_meta_model(), instance.get());
    EXPECT_EQ(instance->meta_object(holder), &proxy);
    EXPECT_EQ(instance->meta_objects().size(), 5u);

    // Everything else reads as before, own attributes that bases do not pass
    // on included.
    EXPECT_EQ(proxy.id(), holder);
    EXPECT_EQ(proxy.name(), "Holder");
    EXPECT_EQ(proxy.definition(), "Holds parts");
    EXPECT_EQ(proxy.display_name(), "Box");
    ASSERT_NE(proxy.find_attribute(meta_attr::deprecated), nullptr);
    EXPECT_EQ(proxy.find_attribute(meta_attr::deprecated)->as_string(), "True");
    EXPECT_TRUE(proxy.is_kind_of(holder));
    EXPECT_EQ(proxy.semantic(77), owner->semantic(77));
    EXPECT_EQ(proxy.add_property(udp, "Again", datatype::string, ""), nullptr);
}

// The model-local type declares no abstract flag, bases or exclusions of its
// own, and it does not inherit what the application type keeps from derived
// types; the proxy must still answer all of it as the application type does.
TEST_F(InstanceMetaModelTest, MaterializingKeepsWhatTheTypeDeclares) {
    owner->do_not_inherit_composition(part);
    owner->do_not_inherit_semantic(77);
    auto instance = make_instance_meta_model(*app);
    meta_object& abstract_proxy = proxy_of(*instance, generic);
    meta_object& proxy = proxy_of(*instance, holder);
    ASSERT_NE(abstract_proxy.add_property(udp), nullptr);
    ASSERT_NE(proxy.add_property(udp), nullptr);

    EXPECT_TRUE(abstract_proxy.is_abstract());
    EXPECT_FALSE(proxy.inherits_from(holder, false));
    EXPECT_FALSE(proxy.inherits_from(holder, true));
    EXPECT_TRUE(proxy.inherits_from(generic, false));
    EXPECT_FALSE(proxy.is_base_of(holder));
    EXPECT_EQ(proxy.bases(), owner->bases());
    EXPECT_TRUE(proxy.property_not_inherited(size_prop));
    EXPECT_TRUE(proxy.composition_not_inherited(part));

    EXPECT_EQ(proxy.property(size_prop), owner->property(size_prop));
    EXPECT_EQ(proxy.property_by_name("Size"), owner->property(size_prop));
    EXPECT_EQ(ids_of(proxy.compositions()), (std::vector<std::uint32_t>{part, note}));
    EXPECT_EQ(proxy.semantic(77), owner->semantic(77));
    std::vector<semantic_ptr> hooks;
    EXPECT_TRUE(proxy.semantics(8, hooks));
}

TEST_F(InstanceMetaModelTest, EveryPropertyChangeMaterializes) {
    const std::vector<std::pair<std::string, std::function<void(meta_object&)>>> changes{
        {"add_property(id)", [](meta_object& m) { EXPECT_NE(m.add_property(udp), nullptr); }},
        {"add_property(id, name...)",
         [](meta_object& m) { EXPECT_NE(m.add_property(udp, "U", datatype::string, ""), nullptr); }},
        {"override_property",
         [](meta_object& m) {
             meta_property* local = m.override_property(size_prop);
             ASSERT_NE(local, nullptr);
             local->set_attribute(meta_attr::definition, string_property("Local help"));
             EXPECT_EQ(m.property(size_prop)->definition(), "Local help");
             EXPECT_EQ(m.property(size_prop)->name(), "Size");
         }},
        {"remove_property of an inherited one", [](meta_object& m) { EXPECT_FALSE(m.remove_property(size_prop)); }},
        {"insert_property",
         [](meta_object& m) {
             auto* p = new meta_property(udp);
             EXPECT_EQ(m.insert_property(p), p);
             EXPECT_EQ(m.property(udp), p);
         }},
    };
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        auto instance = make_instance_meta_model(*app);
        meta_object_proxy& proxy = proxy_of(*instance, holder);
        change(proxy);
        EXPECT_TRUE(proxy.owns_target());
        EXPECT_EQ(owner->property(udp), nullptr);
        EXPECT_EQ(owner->property(size_prop)->definition(), "How big");
    }
}

TEST_F(InstanceMetaModelTest, RemovingAModelPropertyLeavesTheInheritedOnes) {
    auto instance = make_instance_meta_model(*app);
    meta_object& proxy = proxy_of(*instance, holder);
    ASSERT_NE(proxy.add_property(udp, "U", datatype::string, ""), nullptr);
    EXPECT_TRUE(proxy.remove_property(udp));
    EXPECT_EQ(proxy.property(udp), nullptr);
    EXPECT_EQ(ids_of(proxy.properties()), ids_of(owner->properties()));
    EXPECT_FALSE(proxy.remove_property(udp));
}

TEST_F(InstanceMetaModelTest, ModelCannotChangeWhatTheApplicationDeclares) {
    auto instance = make_instance_meta_model(*app);
    meta_object_proxy& proxy = proxy_of(*instance, holder);
    meta_object* other = app->meta_object(note);

    proxy.set_abstract(true);
    proxy.set_attribute(meta_attr::alternative_name, string_property("Crate"));
    proxy.reset_attribute(meta_attr::deprecated);
    proxy.add_base(other);
    proxy.remove_base(base);
    proxy.add_kind(500);
    proxy.do_not_inherit_composition(part);
    proxy.do_not_inherit_child_type(note);
    proxy.do_not_inherit_property(1);
    proxy.do_not_inherit_semantic(77);
    EXPECT_FALSE(proxy.remove_attribute(meta_attr::deprecated));
    auto refused = std::make_unique<hook>(8, 78);
    EXPECT_FALSE(proxy.add_semantic(refused.get()));
    EXPECT_FALSE(proxy.override_semantic(refused.get()));
    EXPECT_EQ(proxy.add_composition(spare), nullptr);
    EXPECT_EQ(proxy.add_composition(spare, "Spares", ""), nullptr);
    EXPECT_EQ(proxy.add_child_type(spare), nullptr);
    EXPECT_EQ(proxy.add_child_type(spare, "Spares", ""), nullptr);

    for (const meta_object* m : {static_cast<const meta_object*>(&proxy), static_cast<const meta_object*>(owner)}) {
        EXPECT_FALSE(m->is_abstract());
        EXPECT_EQ(m->display_name(), "Box");
        EXPECT_NE(m->find_attribute(meta_attr::deprecated), nullptr);
        EXPECT_EQ(m->bases(), std::vector<meta_object*>{base});
        EXPECT_FALSE(m->is_kind_of(500));
        EXPECT_FALSE(m->composition_not_inherited(part));
        EXPECT_FALSE(m->composition_not_inherited(note));
        EXPECT_FALSE(m->property_not_inherited(1));
        EXPECT_FALSE(m->semantic_not_inherited(77));
        EXPECT_EQ(m->semantic(78), nullptr);
        EXPECT_FALSE(m->has_child_type(spare));
    }
    EXPECT_FALSE(proxy.owns_target());
}

TEST_F(InstanceMetaModelTest, CompositionsLeadToTheInstanceMetaModelsProxies) {
    auto instance = make_instance_meta_model(*app);
    meta_object& proxy = proxy_of(*instance, holder);

    // Ascending by child id, whatever the declaration order.
    EXPECT_EQ(ids_of(owner->compositions()), (std::vector<std::uint32_t>{note, part}));
    EXPECT_EQ(ids_of(proxy.compositions()), (std::vector<std::uint32_t>{part, note}));
    EXPECT_EQ(ids_of(proxy.all_child_types()), (std::vector<std::uint32_t>{part, note}));

    meta_composition* wrapped = owner->composition(part);
    meta_composition* parts = proxy.composition(part);
    ASSERT_NE(parts, nullptr);
    EXPECT_NE(parts, wrapped);
    EXPECT_EQ(parts->child_meta_object(), instance->meta_object(part));
    EXPECT_EQ(wrapped->child_meta_object(), app->meta_object(part));
    EXPECT_EQ(parts->bases(), std::vector<meta_composition*>{wrapped});
    EXPECT_TRUE(parts->own_attributes().empty());
    EXPECT_EQ(parts->name(), "Parts");
    EXPECT_EQ(parts->definition(), "The parts it holds");
    // An attribute meta things do not pass on to derived ones still comes
    // from the wrapped composition, not from the child type.
    ASSERT_NE(parts->find_attribute(meta_attr::use_in_compare_if_incomplete), nullptr);
    EXPECT_EQ(parts->find_attribute(meta_attr::use_in_compare_if_incomplete)->as_string(), "True");
    EXPECT_EQ(parts->attributes().size(), wrapped->attributes().size());

    EXPECT_EQ(proxy.composition_by_name("Parts"), parts);
    EXPECT_EQ(proxy.child_type_by_display_name("Piece"), parts);
    EXPECT_EQ(proxy.composition_by_name("Note"), proxy.composition(note));
    EXPECT_TRUE(proxy.has_child_type(note));
    EXPECT_FALSE(proxy.has_composition(spare));
    EXPECT_EQ(proxy.composition_by_name("Nothing"), nullptr);
    EXPECT_EQ(proxy_of(*instance, spare).all_compositions().size(), 0u);
}

// The proxy finds child types by name through an index of its wrappers'
// names: a rename in the application meta model, of a child type's own name
// or of the type that names it, and a child type added there are followed.
TEST_F(InstanceMetaModelTest, ChildTypesByNameFollowTheApplicationsRenames) {
    auto instance = make_instance_meta_model(*app);
    meta_object& proxy = proxy_of(*instance, holder);
    ASSERT_EQ(proxy.composition_by_name("Parts"), proxy.composition(part));
    ASSERT_EQ(proxy.composition_by_name("Note"), proxy.composition(note));

    owner->composition(part)->set_attribute(meta_attr::name, string_property("Pieces"));
    EXPECT_EQ(proxy.composition_by_name("Parts"), nullptr);
    EXPECT_EQ(proxy.composition_by_name("Pieces"), proxy.composition(part));
    app->meta_object(note)->set_attribute(meta_attr::name, string_property("Remark"));
    EXPECT_EQ(proxy.composition_by_name("Note"), nullptr);
    EXPECT_EQ(proxy.composition_by_name("Remark"), proxy.composition(note));

    ASSERT_NE(owner->add_child_type(spare), nullptr);
    EXPECT_EQ(proxy.composition_by_name("Spare"), proxy.composition(spare));
}

TEST_F(InstanceMetaModelTest, ProxyFollowsChangesOfTheApplicationType) {
    auto instance = make_instance_meta_model(*app);
    meta_object& proxy = proxy_of(*instance, holder);
    ASSERT_EQ(proxy.compositions().size(), 2u);

    ASSERT_NE(owner->add_child_type(spare), nullptr);
    EXPECT_EQ(ids_of(proxy.compositions()), (std::vector<std::uint32_t>{part, note, spare}));

    // Once model-local, the proxy still sees what its application type gains.
    ASSERT_NE(proxy.add_property(udp), nullptr);
    ASSERT_NE(proxy.composition(spare), nullptr);
    base->add_property(2, "Definition", datatype::string, "");
    owner->add_kind(600);
    base->add_child_type(note);
    EXPECT_NE(proxy.property(2), nullptr);
    EXPECT_TRUE(proxy.is_kind_of(600));
    EXPECT_EQ(proxy.composition(part)->child_meta_object(), instance->meta_object(part));
    EXPECT_EQ(ids_of(proxy.properties()).front(), udp);
}

TEST_F(InstanceMetaModelTest, TwoModelsKeepTheirPropertiesApart) {
    auto first = make_instance_meta_model(*app);
    auto second = make_instance_meta_model(*app);
    ASSERT_NE(first->meta_object(holder)->add_property(udp, "U", datatype::string, ""), nullptr);

    meta_object_proxy& other = proxy_of(*second, holder);
    EXPECT_FALSE(other.owns_target());
    EXPECT_EQ(&other.target(), owner);
    EXPECT_EQ(other.property(udp), nullptr);
    EXPECT_EQ(other.composition(part)->child_meta_object(), second->meta_object(part));
    EXPECT_NE(first->meta_object(holder)->property(udp), nullptr);
}

TEST_F(InstanceMetaModelTest, DeletingTheInstanceMetaModelLetsGoOfTheApplication) {
    meta_composition* wrapped = owner->composition(part);
    const auto type_observers = observers_of(owner);
    const auto composition_observers = wrapped->observers();
    {
        auto instance = make_instance_meta_model(*app);
        meta_object& proxy = proxy_of(*instance, holder);
        proxy.compositions();
        ASSERT_NE(proxy.add_property(udp), nullptr);
        proxy.compositions();
        proxy_of(*instance, part).compositions();
        EXPECT_GT(observers_of(owner).size(), type_observers.size());
        EXPECT_GT(wrapped->observers().size(), composition_observers.size());
    }
    EXPECT_EQ(observers_of(owner), type_observers);
    EXPECT_EQ(wrapped->observers(), composition_observers);
    EXPECT_EQ(observers_of(base).size(), 3u);  // the three application types deriving from it
}

TEST_F(InstanceMetaModelTest, ApplicationMetaModelMayGoFirst) {
    auto instance = make_instance_meta_model(*app);
    meta_object_proxy& proxy = proxy_of(*instance, holder);
    ASSERT_NE(proxy.add_property(udp), nullptr);
    proxy.compositions();
    proxy_of(*instance, part).compositions();

    app.reset();
    EXPECT_TRUE(proxy.subjects().size() == 1u);  // its own model-local type only
    instance.reset();
}

}  // namespace
