// The script framework: models created, loaded, saved and closed; objects
// created by type name or id only inside a transaction and only where the
// owner's type contains them; the host's current model; and a whole
// stand-alone script run on the VBScript engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/script_framework.h"
#include "models/model_wrapper.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "objects/object_wrapper.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "qm/automation/class_registry.h"
#include "qm/vbscript/script_engine.h"
#include "recorded_messages.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;
using qm::automation::Variant;
using tpx_test::ask;
using tpx_test::object_test_model;
using tpx_test::RecordedMessages;
using Texts = std::vector<std::string>;

DispatchPtr newFramework() { return qm::automation::ClassRegistry::global().create("TPX.ScriptFramework"); }
Variant modelArgument(const opf::model& m) { return Variant::ofObject(DispatchPtr(TPXModel::Create(m.model_id()))); }
Variant objectArgument(const opf::object* o) { return Variant::ofObject(DispatchPtr(TPXObject::CreateForObject(o))); }

std::vector<opf::object*> childrenOf(const opf::object* owner, std::uint32_t type) {
    std::vector<opf::object*> all;
    owner->children(all);
    std::vector<opf::object*> kept;
    for (opf::object* child : all)
        if (child->type() == type) kept.push_back(child);
    return kept;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for the files a case writes, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("tpx-framework-" + opf::guid::generate().to_string().substr(1, 8));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Closes a model a case loaded or created, whatever the case asserted.
struct ClosesModel {
    opf::model* m = nullptr;
    ~ClosesModel() {
        if (m == nullptr) return;
        if (m->in_transaction()) m->rollback_all_transactions();
        const bool closed = opf::framework::instance().delete_object(m->as_object());
        (void)closed;  // closing a model never refuses
    }
};

opf::model* answeredModel(const tpx_test::MemberAnswer& answer) {
    const TPXModel* wrapper = TPXModel::fromVariant(answer.value);
    return wrapper != nullptr ? wrapper->model() : nullptr;
}

TEST(ScriptFramework, CreatesObjectsOnlyInsideATransaction) {
    object_test_model m;
    m.commit();
    const DispatchPtr framework = newFramework();
    const Variant root = objectArgument(m.root());

    const auto outside = ask(*framework, "CreateObject", {Variant::ofString("Table"), root});
    EXPECT_EQ(outside.status, S_FALSE);
    EXPECT_TRUE(outside.value.isNothing());
    EXPECT_TRUE(childrenOf(m.root(), nbx::meta_type::table).empty());

    m.begin();
    const auto table = ask(*framework, "CreateObject", {Variant::ofString("Table"), root});
    ASSERT_EQ(table.status, S_OK);
    const TPXObject* created = TPXObject::fromVariant(table.value);
    ASSERT_NE(created, nullptr);
    ASSERT_NE(created->LiveObject(), nullptr);
    EXPECT_EQ(created->LiveObject()->type(), nbx::meta_type::table);
    EXPECT_EQ(created->LiveObject()->owner(), m.root());

    const auto column = ask(*framework, "CreateObjectById",
                            {Variant::ofLong(static_cast<std::int32_t>(nbx::meta_type::column)), table.value});
    ASSERT_EQ(column.status, S_OK);
    EXPECT_EQ(childrenOf(created->LiveObject(), nbx::meta_type::column).size(), 1u);
    m.commit();
}

TEST(ScriptFramework, CreatesOnlyWhatTheOwnersTypeContains) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    const DispatchPtr framework = newFramework();
    struct Case {
        const char* what;
        Variant type;
        Variant owner;
        const char* member;
    };
    const Case cases[] = {
        {"a type the model does not contain", Variant::ofString("Column"), objectArgument(m.root()), "CreateObject"},
        {"a type name in another case", Variant::ofString("table"), objectArgument(m.root()), "CreateObject"},
        {"no such type", Variant::ofString("Spreadsheet"), objectArgument(m.root()), "CreateObject"},
        {"a type id the table does not contain", Variant::ofLong(static_cast<std::int32_t>(nbx::meta_type::table)),
         objectArgument(table), "CreateObjectById"},
        {"an owner of another kind", Variant::ofString("Table"), modelArgument(m.model()), "CreateObject"},
        {"no owner", Variant::ofString("Table"), Variant::nothing(), "CreateObject"},
        {"an unbound owner", Variant::ofString("Table"), Variant::ofObject(DispatchPtr(TPXObject::CreateUnbound())),
         "CreateObject"},
    };
    for (const Case& c : cases) {
        const auto answer = ask(*framework, c.member, {c.type, c.owner});
        EXPECT_EQ(answer.status, S_FALSE) << c.what;
        EXPECT_EQ(answer.scriptError, 0) << c.what;
        EXPECT_TRUE(answer.value.isNothing()) << c.what;
    }
    EXPECT_EQ(childrenOf(m.root(), nbx::meta_type::table).size(), 1u);
}

TEST(ScriptFramework, DeletesAnObjectInsideATransaction) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    m.commit();
    const DispatchPtr framework = newFramework();

    EXPECT_EQ(ask(*framework, "DeleteObject", {objectArgument(table)}).status, S_FALSE);
    ASSERT_EQ(childrenOf(m.root(), nbx::meta_type::table).size(), 1u);

    m.begin();
    EXPECT_EQ(ask(*framework, "DeleteObject", {objectArgument(m.root())}).status, S_FALSE)
        << "a model goes with CloseModel";
    const auto deleted = ask(*framework, "DeleteObject", {objectArgument(table)});
    EXPECT_EQ(deleted.status, S_OK);
    EXPECT_TRUE(deleted.value.boolean());
    m.commit();
    EXPECT_TRUE(childrenOf(m.root(), nbx::meta_type::table).empty());
}

// A file keeps its model's GUID: the saved model is closed before its file
// is loaded, so that one open model answers to it.
TEST(ScriptFramework, SavesInTheFormTheExtensionNamesAndLoadsItBack) {
    ScratchFolder folder;
    const DispatchPtr framework = newFramework();
    const char* const names[] = {"model.XML", "model.nbx", "model.xml.bak"};
    {
        object_test_model m;
        m.create(nbx::meta_type::table, nullptr, "CUSTOMERS");
        m.commit();
        for (const char* name : names) {
            const auto saved =
                ask(*framework, "SaveModel", {Variant::ofString(folder.file(name)), modelArgument(m.model())});
            EXPECT_EQ(saved.status, S_OK) << name;
        }
    }
    for (const char* name : names) {
        const std::string path = folder.file(name);
        const bool xml = std::string_view(name).ends_with(".XML");
        EXPECT_EQ(fileText(path).starts_with("<?xml"), xml) << name;

        const auto loaded = ask(*framework, "LoadModel", {Variant::ofString(path)});
        ClosesModel closing{answeredModel(loaded)};
        ASSERT_NE(closing.m, nullptr) << name;
        const auto tables = childrenOf(closing.m->as_object(), nbx::meta_type::table);
        ASSERT_EQ(tables.size(), 1u) << name;
        EXPECT_EQ(opf::object_name(tables.front()), "CUSTOMERS") << name;
    }
}

// A file loaded while the model it was saved from is still open takes a
// GUID of its own: its wrapper must change the copy, never the original.
TEST(ScriptFramework, ACopyLoadedBesideItsOpenModelIsAModelOfItsOwn) {
    ScratchFolder folder;
    const DispatchPtr framework = newFramework();
    object_test_model m;
    m.create(nbx::meta_type::table, nullptr, "CUSTOMERS");
    m.commit();
    const std::string path = folder.file("copy.nbx");
    ASSERT_EQ(ask(*framework, "SaveModel", {Variant::ofString(path), modelArgument(m.model())}).status, S_OK);

    const auto loaded = ask(*framework, "LoadModel", {Variant::ofString(path)});
    ClosesModel closing{answeredModel(loaded)};
    ASSERT_NE(closing.m, nullptr);
    EXPECT_NE(closing.m, &m.model());
    EXPECT_NE(closing.m->model_id(), m.model().model_id());
    EXPECT_EQ(childrenOf(closing.m->as_object(), nbx::meta_type::table).size(), 1u);
    EXPECT_EQ(answeredModel(ask(*framework, "Model", {Variant::ofString(closing.m->model_id().to_string())})),
              closing.m);
}

TEST(ScriptFramework, RefusesToSaveAModelInATransactionOrWithoutOne) {
    ScratchFolder folder;
    object_test_model m;
    m.create(nbx::meta_type::table, nullptr, "T");  // leaves the building transaction open
    const DispatchPtr framework = newFramework();
    RecordedMessages messages;

    const std::string path = folder.file("open.nbx");
    EXPECT_EQ(ask(*framework, "SaveModel", {Variant::ofString(path), modelArgument(m.model())}).status, S_FALSE);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(messages.texts.empty());

    // Without a model the save fails: a script must not take it for saved.
    for (const Variant& notAModel : {Variant::nothing(), Variant(), objectArgument(m.root())}) {
        EXPECT_EQ(ask(*framework, "SaveModel", {Variant::ofString(path), notAModel}).status, S_FALSE);
        EXPECT_EQ(messages.take(), Texts{"No Model open to save"});
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScriptFramework, AFileThatDoesNotOpenIsReported) {
    ScratchFolder folder;
    const DispatchPtr framework = newFramework();
    RecordedMessages messages;
    const std::string path = folder.file("missing.nbx");
    const auto loaded = ask(*framework, "LoadModel", {Variant::ofString(path)});
    EXPECT_EQ(loaded.status, S_FALSE);
    EXPECT_TRUE(loaded.value.isNothing());
    EXPECT_EQ(messages.take(), Texts{path + " Failed to open"});
}

TEST(ScriptFramework, FindsOpenModelsByIdAndListsThem) {
    object_test_model m;
    m.commit();
    const DispatchPtr framework = newFramework();
    const std::string id = ask(*DispatchPtr(TPXModel::Create(m.model().model_id())), "Id").value.string();

    EXPECT_EQ(answeredModel(ask(*framework, "Model", {Variant::ofString(id)})), &m.model());
    for (const char* unknown : {"{00000000-0000-0000-0000-000000000001}", "not a guid", ""}) {
        const auto answer = ask(*framework, "Model", {Variant::ofString(unknown)});
        EXPECT_EQ(answer.status, S_FALSE) << unknown;
        EXPECT_TRUE(answer.value.isNothing()) << unknown;
    }

    const auto models = ask(*framework, "ActiveModels");
    ASSERT_EQ(models.status, S_OK);
    EXPECT_EQ(ask(*models.value.object(), "Count").value.longValue(),
              static_cast<std::int32_t>(opf::framework::instance().models().size()));
}

TEST(ScriptFramework, CreatesAndClosesModels) {
    const DispatchPtr framework = newFramework();
    RecordedMessages messages;
    const auto created = ask(*framework, "CreateModel");
    ASSERT_EQ(created.status, S_OK);
    opf::model* m = answeredModel(created);
    ASSERT_NE(m, nullptr);
    ClosesModel closing{m};
    const opf::guid id = m->model_id();

    EXPECT_EQ(ask(*framework, "CloseModel", {Variant::nothing()}).status, S_FALSE);
    EXPECT_EQ(messages.take(), Texts{"No Model to close"});

    EXPECT_EQ(ask(*framework, "CloseModel", {created.value}).status, S_OK);
    closing.m = nullptr;
    EXPECT_EQ(opf::framework::instance().find_model(id), nullptr);
    EXPECT_EQ(ask(*framework, "CloseModel", {created.value}).status, S_FALSE) << "closed already";
    EXPECT_TRUE(messages.texts.empty());
}

opf::model* hostCurrentModel = nullptr;

TEST(ScriptFramework, AsksTheHostForItsCurrentModel) {
    const DispatchPtr framework = newFramework();
    const auto none = ask(*framework, "CurrentModel");
    EXPECT_EQ(none.status, S_FALSE);
    EXPECT_TRUE(none.value.isNothing());

    object_test_model m;
    hostCurrentModel = &m.model();
    nbx::NBXModel::setCurrentModelCallback([] { return hostCurrentModel; });
    const auto current = ask(*framework, "CurrentModel");
    nbx::NBXModel::setCurrentModelCallback(nullptr);
    EXPECT_EQ(current.status, S_OK);
    EXPECT_EQ(answeredModel(current), &m.model());
}

TEST(ScriptFramework, MakesValuesOfTheApplicationsMetaModel) {
    object_test_model m;
    m.commit();
    ASSERT_NE(m.model().add_udp(nbx::meta_type::table, "Owner Team", 6, ""), nullptr);
    const DispatchPtr framework = newFramework();

    EXPECT_EQ(ask(*framework, "MetaModel").value.object()->typeName(), "QMMetaModel");
    const auto byName = ask(*framework, "CreatePropertyValue", {Variant::ofString("Table"), Variant::ofString("Name")});
    ASSERT_EQ(byName.status, S_OK);
    EXPECT_TRUE(ask(*byName.value.object(), "IsStringProperty").value.boolean());
    const auto byId = ask(*framework, "CreatePropertyValueById",
                          {Variant::ofLong(static_cast<std::int32_t>(nbx::meta_type::relation)), Variant::ofLong(57)});
    ASSERT_EQ(byId.status, S_OK);
    EXPECT_TRUE(ask(*byId.value.object(), "IsObjectProperty").value.boolean()) << "Parent Table";

    // A model's own properties are not the application's.
    for (const auto& [type, property] :
         {std::pair<const char*, const char*>{"Table", "Owner Team"}, {"table", "Name"}, {"Table", "Nothing"}}) {
        const auto answer =
            ask(*framework, "CreatePropertyValue", {Variant::ofString(type), Variant::ofString(property)});
        EXPECT_EQ(answer.status, S_FALSE) << type << "." << property;
        EXPECT_TRUE(answer.value.isNothing()) << type << "." << property;
    }
    EXPECT_EQ(ask(*framework, "CreatePropertyValueById", {Variant::ofLong(6), Variant::ofLong(99999)}).status, S_FALSE);
}

std::vector<opf::object*> hostSelection;
std::vector<opf::object*> hostDrawables;

// The host's current model and selections for the life of a case.
struct HostWithSelection {
    HostWithSelection(opf::model* m, std::vector<opf::object*> selected, std::vector<opf::object*> drawables) {
        hostCurrentModel = m;
        hostSelection = std::move(selected);
        hostDrawables = std::move(drawables);
        nbx::NBXModel::setCurrentModelCallback([] { return hostCurrentModel; });
        nbx::NBXModel::setCurrentSelectionCallback([] { return hostSelection; });
        nbx::NBXModel::setCurrentDrawableSelectionCallback([] { return hostDrawables; });
    }
    ~HostWithSelection() {
        nbx::NBXModel::setCurrentModelCallback(nullptr);
        nbx::NBXModel::setCurrentSelectionCallback(nullptr);
        nbx::NBXModel::setCurrentDrawableSelectionCallback(nullptr);
        hostCurrentModel = nullptr;
    }
};

TEST(ScriptFramework, WrapsTheHostsSelectionsOfItsCurrentModel) {
    const DispatchPtr framework = newFramework();
    for (const char* member : {"CurrentSelection", "CurrentDrawableSelection"}) {
        const auto none = ask(*framework, member);
        EXPECT_EQ(none.status, S_FALSE) << "no host, no current model";
        EXPECT_TRUE(none.value.isNothing());
    }

    object_test_model m;
    opf::object* a = m.create(nbx::meta_type::table, nullptr, "A");
    opf::object* b = m.create(nbx::meta_type::table, nullptr, "B");
    m.commit();
    object_test_model other;
    opf::object* elsewhere = other.create(nbx::meta_type::table, nullptr, "ELSEWHERE");
    other.commit();
    HostWithSelection host(&m.model(), {b, elsewhere, a}, {});

    const auto selected = ask(*framework, "CurrentSelection");
    ASSERT_EQ(selected.status, S_OK);
    const DispatchPtr collection = selected.value.object();
    ASSERT_EQ(ask(*collection, "Count").value.longValue(), 2);
    EXPECT_EQ(TPXObject::fromVariant(ask(*collection, "Item", {Variant::ofLong(1)}).value)->LiveObject(), b);
    EXPECT_EQ(TPXObject::fromVariant(ask(*collection, "Item", {Variant::ofLong(2)}).value)->LiveObject(), a);
    const auto drawables = ask(*framework, "CurrentDrawableSelection");
    ASSERT_EQ(drawables.status, S_OK);
    EXPECT_EQ(ask(*drawables.value.object(), "Count").value.longValue(), 0);
}

TEST(ScriptFramework, EvaluatesOnlyScriptsInsideTheScriptsFolder) {
    ScratchFolder folder;
    const std::filesystem::path scripts = std::filesystem::path(folder.file("Scripts"));
    std::filesystem::create_directories(scripts / "User Defined");
    std::ofstream(scripts / "User Defined" / "Hello.vbs")
        << "Sub Evaluate_OnLoad()\n  Set Context = CreateObject(\"TPX.ScriptContext\")\n"
           "  Context.ScriptDocument.Write \"hello from \" & TypeName(Context)\nEnd Sub\n";
    ASSERT_TRUE(nbx::NBXModel::setUserScriptsFolder(scripts.string()));
    std::ofstream(folder.file("secret.txt")) << "not a script";
    object_test_model m;
    m.commit();
    const DispatchPtr framework = newFramework();
    RecordedMessages messages;

    const auto hello = ask(*framework, "Evaluate", {Variant::ofString("Scripts\\User Defined\\Hello.vbs")});
    EXPECT_EQ(hello.status, S_OK);
    EXPECT_EQ(hello.value.string(), "hello from ScriptContext");
    EXPECT_TRUE(messages.take().empty());

    for (const char* outside : {"../../etc/passwd", "Scripts\\..\\secret.txt", "Scripts\\User Defined\\Missing.vbs"}) {
        const auto refused = ask(*framework, "Evaluate", {Variant::ofString(outside)});
        EXPECT_EQ(refused.status, S_FALSE) << outside;
        EXPECT_EQ(refused.value.string(), "") << outside;
        EXPECT_EQ(messages.take().size(), 1u) << outside;
    }

    // With a current model the path names a script of its library.
    HostWithSelection host(&m.model(), {}, {});
    const auto none = ask(*framework, "Evaluate", {Variant::ofString("Scripts\\User Defined\\Nothing Here")});
    EXPECT_EQ(none.status, S_FALSE);
    EXPECT_EQ(none.value.string(), "");
}

TEST(ScriptFramework, KeepsThePublishedDispatchIds) {
    const DispatchPtr framework = newFramework();
    const std::pair<const char*, qm::automation::DispId> published[] = {
        {"CreateObject", 1}, {"SaveModel", 5},    {"Initialize", 7}, {"CreateObjectById", 9},
        {"Model", 11},       {"CreateModel", 13}, {"Evaluate", 14},  {"CurrentDrawableSelection", 17},
        {"CloseModel", 18},
    };
    for (const auto& [name, id] : published) {
        qm::automation::DispId found = qm::automation::kDispIdUnknown;
        EXPECT_EQ(framework->memberId(name, found), S_OK) << name;
        EXPECT_EQ(found, id) << name;
    }
}

// A stand-alone script does it all through the engine's classes, as an
// outside program would.
TEST(ScriptFramework, AScriptBuildsSavesAndReloadsAModel) {
    ScratchFolder folder;
    const std::string path = folder.file("built.xml");
    qm::vbscript::ScriptEngine engine;
    std::vector<std::string> errors;
    engine.setErrorHandler(
        [&errors](const qm::vbscript::ScriptErrorReport& error) { errors.push_back(error.description); });
    const std::string script = R"(
Dim fw, model, root, t, c, k, described, reloaded, outside, tables
Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.CreateModel()
Set root = model.AsObject
Set outside = fw.CreateObject("Table", root)
model.BeginTransaction "Build"
Set t = fw.CreateObject("Table", root)
Set c = fw.CreateObject("Column", t)
Set k = fw.CreateObject("Key Constraint", t)
model.EndTransaction
described = TypeName(k) & "/" & k.TypeName & "/" & k.Owner.Equals(t)
fw.SaveModel ")" + path + R"(", model
fw.CloseModel model
Set reloaded = fw.LoadModel(")" +
                               path + R"(")
tables = reloaded.AsObject.Id <> 0
fw.CloseModel reloaded
)";
    ASSERT_EQ(engine.addText(script, "build.vbs"), qm::vbscript::ScriptStatus::Success)
        << ::testing::PrintToString(errors);
    Variant value;
    ASSERT_EQ(engine.evaluate("outside Is Nothing", value), qm::vbscript::ScriptStatus::Success);
    EXPECT_TRUE(value.boolean()) << "no table outside a transaction";
    ASSERT_EQ(engine.evaluate("described", value), qm::vbscript::ScriptStatus::Success);
    EXPECT_EQ(value.string(), "QMObject/Key Constraint/True");
    ASSERT_EQ(engine.evaluate("tables", value), qm::vbscript::ScriptStatus::Success);
    EXPECT_TRUE(value.boolean());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace tpx
