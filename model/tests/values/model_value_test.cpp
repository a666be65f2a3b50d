// Model values (24): a model held as a property value and stored in the
// model-file form inside the file of another model.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "domain_test_framework.h"
#include "nbx/domain_values.h"
#include "opf/transaction_object.h"
#include "value_test_helpers.h"
#include "values/model_value_limits.h"

namespace {

using namespace nbx;
using nbx_test::hex;
using nbx_test::read_stored;
using nbx_test::stored_form;
namespace type = nbx_test::type;
namespace prop = nbx_test::prop;

// The stored form of an empty model of meta model version 7.22: no GUID,
// one object (the model's own, id 1), no user-defined properties, no history.
const std::string empty_model_bytes =
    hex("00000000 00000000 00000000 00000000 01000000 50C30000 07000000 16000000 00000000 "
        "01000000 00000000 00000000 00000000 00000000 00000000 00");

class ModelValue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }

    // A model with one table named by its comment, with one column.
    static opf::object* fill(nbx_test::scratch_model& m, const std::string& comment) {
        opf::object* table = m.create(type::table);
        EXPECT_TRUE(m.set(table, prop::comment, opf::string_property(comment)));
        EXPECT_NE(m.create(type::column, table), nullptr);
        return table;
    }

    static std::string comment_of_first_table(opf::model* m) {
        if (m == nullptr) return "<no model>";
        const opf::object* table = m->as_object()->child_at(type::table, 0);
        if (table == nullptr) return "<no table>";
        const auto value = table->get_property(prop::comment);
        return value ? value->as_string() : "<no comment>";
    }

    static opf::model* model_of(const opf::abstract_property& value) {
        return static_cast<const model_property&>(value).value().model;
    }

    nbx_test::open_models_guard models_read_;
};

TEST_F(ModelValue, StoresTheModelWithoutItsHistory) {
    nbx_test::scratch_model m;
    fill(m, "ORDERS");
    ASSERT_TRUE(m->is_modified());
    const model_property value(NBXModelProp{m.get()});
    const std::string bytes = stored_form(value);

    // The model's own file form without history, its executed transactions
    // reset as when the model itself is saved.
    EXPECT_FALSE(m->is_modified());
    opf::binary_output direct;
    ASSERT_TRUE(m->write(direct, false, 0, true, nullptr));
    EXPECT_EQ(bytes, direct.bytes());
    EXPECT_EQ(bytes.back(), '\0');

    std::size_t left_over = 1;
    const std::unique_ptr<opf::abstract_property> read = read_stored(datatype::model, bytes, &left_over);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(left_over, 0u);
    EXPECT_NE(model_of(*read), m.get());
    EXPECT_EQ(comment_of_first_table(model_of(*read)), "ORDERS");
    EXPECT_EQ(model_of(*read)->history_size(), 0u);
    EXPECT_EQ(model_of(*read)->model_id(), m->model_id());
}

TEST_F(ModelValue, TwoReadsOfOneFormAreTwoModels) {
    nbx_test::scratch_model m;
    fill(m, "A");
    const std::string bytes = stored_form(model_property(NBXModelProp{m.get()}));
    const std::unique_ptr<opf::abstract_property> first = read_stored(datatype::model, bytes);
    const std::unique_ptr<opf::abstract_property> second = read_stored(datatype::model, bytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->equals(second.get()));
    EXPECT_TRUE(first->equals(std::unique_ptr<opf::abstract_property>(first->clone()).get()));
}

TEST_F(ModelValue, StoresTheModelInXmlAndLeavesItsCountersAlone) {
    nbx_test::scratch_model m;
    fill(m, "CUSTOMERS");
    ASSERT_TRUE(m->is_modified());
    opf::xml_document doc = opf::xml_document::create("value");
    model_property(NBXModelProp{m.get()}).write_xml(doc.root(), prop::source_model);
    EXPECT_TRUE(m->is_modified());
    EXPECT_EQ(doc.root()->attribute("model_id"), m->model_id().to_string());
    EXPECT_TRUE(doc.root()->has_attribute("last_id"));
    EXPECT_TRUE(doc.root()->has_attribute("last_udp_id"));
    EXPECT_NE(opf::get_xml_elem(doc.root(), "meta_model"), nullptr);
    EXPECT_EQ(opf::get_xml_elem(doc.root(), "message_history_impl"), nullptr);

    const std::unique_ptr<opf::abstract_property> read =
        nbx_test::through_xml_file(model_property(NBXModelProp{m.get()}), prop::source_model);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(comment_of_first_table(model_of(*read)), "CUSTOMERS");
}

// A value whose model cannot be written still leaves a readable file: the
// record of an empty model stands in for it.
TEST_F(ModelValue, WithoutAWritableModelTheRecordOfAnEmptyModelIsWritten) {
    EXPECT_EQ(stored_form(model_property()), empty_model_bytes);
    const std::unique_ptr<opf::abstract_property> read = read_stored(datatype::model, empty_model_bytes);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(model_of(*read), nullptr);
    EXPECT_FALSE(model_of(*read)->as_object()->has_children());

    const std::unique_ptr<opf::abstract_property> from_xml = nbx_test::through_xml_file(model_property());
    ASSERT_NE(from_xml, nullptr);
    ASSERT_NE(model_of(*from_xml), nullptr);
    EXPECT_FALSE(model_of(*from_xml)->as_object()->has_children());
}

TEST_F(ModelValue, AModelInATransactionIsNotWrittenNorTouched) {
    nbx_test::scratch_model m;
    fill(m, "OPEN");
    opf::transaction_object open(m.get(), "Still open");
    ASSERT_TRUE(m.get()->in_transaction());
    const bool modified = m->is_modified();
    const std::uint32_t last_id = m->last_id();
    const std::uint32_t history = m->history_size();

    const model_property value(NBXModelProp{m.get()});
    EXPECT_EQ(stored_form(value), empty_model_bytes);
    opf::xml_document doc = opf::xml_document::create("value");
    value.write_xml(doc.root(), 0);
    EXPECT_NE(opf::get_xml_elem(doc.root(), "meta_model"), nullptr);
    const std::unique_ptr<opf::abstract_property> read = nbx_test::through_xml_file(value);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(model_of(*read)->as_object()->has_children());

    EXPECT_EQ(m->is_modified(), modified);
    EXPECT_EQ(m->last_id(), last_id);
    EXPECT_EQ(m->history_size(), history);
    EXPECT_TRUE(m.get()->in_transaction());
}

TEST_F(ModelValue, AClosedModelIsNeverFollowed) {
    opf::model* closed = nullptr;
    {
        nbx_test::scratch_model m;
        fill(m, "GONE");
        closed = m.get();
    }
    const model_property value(NBXModelProp{closed});
    EXPECT_EQ(stored_form(value), empty_model_bytes);
}

// A chain of models, each holding the next in a Model value of its table.
class ModelChain {
public:
    explicit ModelChain(int length) {
        for (int i = 0; i < length; ++i) models_.push_back(std::make_unique<nbx_test::scratch_model>());
        for (int i = length - 1; i >= 0; --i) {
            opf::object* table = models_[i]->create(type::table);
            EXPECT_TRUE(models_[i]->set(table, prop::comment, opf::string_property("level " + std::to_string(i))));
            if (i + 1 < length) {
                EXPECT_TRUE(
                    models_[i]->set(table, prop::source_model, model_property(NBXModelProp{models_[i + 1]->get()})));
            }
        }
    }
    ~ModelChain() {
        // The outermost first: each holds a pointer to the next.
        while (!models_.empty()) models_.erase(models_.begin());
    }
    model_property head() const { return model_property(NBXModelProp{models_.front()->get()}); }
    std::vector<opf::guid> ids() const {
        std::vector<opf::guid> found;
        for (const auto& m : models_) found.push_back(m->get()->model_id());
        return found;
    }

private:
    std::vector<std::unique_ptr<nbx_test::scratch_model>> models_;
};

TEST_F(ModelValue, ModelsNestOnlySoDeep) {
    const int limit = nbx::values::max_nested_model_depth;
    {
        const ModelChain deepest_allowed(limit);
        const std::string bytes = stored_form(deepest_allowed.head());
        const std::unique_ptr<opf::abstract_property> read = read_stored(datatype::model, bytes);
        ASSERT_NE(read, nullptr);
        opf::model* m = model_of(*read);
        for (int level = 0; level < limit; ++level) {
            ASSERT_NE(m, nullptr) << level;
            EXPECT_EQ(comment_of_first_table(m), "level " + std::to_string(level));
            const auto inner = m->as_object()->child_at(type::table, 0)->get_property(prop::source_model);
            m = inner ? static_cast<const model_property&>(*inner).value().model : nullptr;
        }
        EXPECT_EQ(m, nullptr);
        EXPECT_NE(nbx_test::through_xml_file(deepest_allowed.head()), nullptr);
    }
    const ModelChain too_deep(limit + 1);
    EXPECT_EQ(read_stored(datatype::model, stored_form(too_deep.head())), nullptr);
    EXPECT_EQ(nbx_test::through_xml_file(too_deep.head()), nullptr);
}

}  // namespace

namespace {

// Seeds of the value fuzz targets for Model values: written only when the
// fuzz script asks.
TEST_F(ModelValue, WritesFuzzSeedsWhenAsked) {
    const char* root = std::getenv("QM_FUZZ_CORPUS");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "QM_FUZZ_CORPUS is not set";
    const std::filesystem::path binary = std::filesystem::path(root) / "value_binary";
    const std::filesystem::path xml = std::filesystem::path(root) / "value_xml";
    std::filesystem::create_directories(binary);
    std::filesystem::create_directories(xml);
    const ModelChain chain(2);
    const model_property value = chain.head();
    opf::binary_output out;
    out.write_uint32(datatype::model);
    value.write(out);
    opf::xml_document doc = opf::xml_document::create("value");
    opf::add_xml_att(doc.root(), "code", datatype::model);
    value.write_xml(doc.root(), prop::source_model);
    std::string bytes = out.take();
    std::string text = doc.serialize();

    // The models' random ids replaced by fixed ones: the seeds are the same
    // bytes on every run.
    const auto replace_all = [](std::string& in, const std::string& from, const std::string& to) {
        for (std::size_t at = in.find(from); at != std::string::npos; at = in.find(from, at + to.size()))
            in.replace(at, from.size(), to);
    };
    const auto bytes_of = [](const opf::guid& id) {
        const auto b = id.to_bytes();
        return std::string(b.begin(), b.end());
    };
    int n = 0;
    for (const opf::guid& id : chain.ids()) {
        const opf::guid fixed = *opf::guid::parse("{5EED0000-0000-4000-8000-00000000002" + std::to_string(++n) + "}");
        replace_all(bytes, bytes_of(id), bytes_of(fixed));
        replace_all(text, id.to_string(), fixed.to_string());
    }
    std::ofstream(binary / "model_in_model", std::ios::binary) << bytes;
    std::ofstream(xml / "model_in_model.xml", std::ios::binary) << text;
}

}  // namespace
