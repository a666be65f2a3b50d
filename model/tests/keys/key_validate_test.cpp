// Validation of keys and indexes whose invariants are broken in a model
// file: reading a file runs no hooks, so validation is what reports them.

#include <string>
#include <vector>

#include "damaged_model.h"
#include "keys_fixture.h"
#include "opf/binary_io.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/xml_document.h"

namespace keys_test {
namespace {

// Swaps two references inside the first value of the property that holds both.
bool swapReferencesIn(std::string& text, std::uint32_t property_id, std::uint32_t a, std::uint32_t b) {
    constexpr std::uint32_t placeholder = 0xFFFFFFF0u;
    return nbx_test::replaceReference(text, property_id, a, placeholder) &&
           nbx_test::replaceReference(text, property_id, b, a) &&
           nbx_test::replaceReference(text, property_id, placeholder, b);
}

// The model in its XML file form, edited, read into an empty model and
// validated; the reports of the failing hooks, or why the file was refused.
class edited_file {
public:
    explicit edited_file(const opf::model& from) {
        opf::xml_document doc = opf::xml_document::create("model");
        opf::binary_output unused;
        written_ = const_cast<opf::model&>(from).write(unused, false, 0, false, doc.root());
        text = doc.serialize(true);
    }

    // Empty when every validate hook passes.
    std::string validationReport() const {
        if (!written_) return "not written";
        std::string error;
        const opf::xml_document parsed = opf::xml_document::parse(text, error);
        if (!parsed) return "not well-formed: " + error;
        opf::object* root = opf::framework::instance().do_create_object(1, nullptr, false);
        opf::binary_input none(nullptr, 0);
        std::string report;
        if (!root->model()->read(none, parsed.root(), &report)) {
            report = "refused: " + report;
        } else {
            nbx_test::allValidateHooksPass(*root->model(), &report);
        }
        const bool closed = opf::framework::instance().delete_object(root);
        (void)closed;
        return report;
    }

    std::string text;

private:
    bool written_ = false;
};

TEST_F(KeysTest, KeyAndIndexOutOfStepInAFileAreReported) {
    struct broken_case {
        const char* what;
        std::uint32_t database;
        bool own_member_order;  // 310 true on the key's index
        bool column_twice;      // the key lists A twice, its index has a member for each
        bool reported;
    };
    for (const broken_case& each : {
             broken_case{"members out of key order", sql_server, false, false, true},
             broken_case{"members in their own order where the index may keep one", oracle, true, false, false},
             broken_case{"a key column listed twice", sql_server, false, true, true},
             broken_case{"a key column listed twice, members in their own order", oracle, true, true, true},
         }) {
        SCOPED_TRACE(each.what);
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(each.database), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* x = model.create(type::column, t, "X");
        opf::object* y = model.create(type::column, t, "Y");
        opf::object* k = model.create(type::key_constraint, t, "AK");
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, x));
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, y));
        if (each.own_member_order) {
            ASSERT_TRUE(model.set(NBXKeyConstraint::index(k), dont_sync_key_member_order, opf::bool_property(true)));
        }
        model.commit();
        edited_file file(model.model());
        ASSERT_EQ(file.validationReport(), "") << "the file as written is sound";
        constexpr std::uint32_t key_columns = 312;
        if (each.column_twice) {
            ASSERT_TRUE(nbx_test::replaceReference(file.text, key_columns, y->id(), x->id()));
            ASSERT_TRUE(nbx_test::replaceReference(file.text, 62, y->id(), x->id()));
        } else {
            ASSERT_TRUE(swapReferencesIn(file.text, key_columns, x->id(), y->id()));
        }
        EXPECT_EQ(file.validationReport() != "", each.reported) << file.validationReport();
    }
}

}  // namespace
}  // namespace keys_test
