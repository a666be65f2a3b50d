// XML: a template's or host's text of one live object and its sub-tree,
// read from a real VBScript text; what an outside XML reader accepts; and
// nothing for what has no live object.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "delta_fixture.h"
#include "nbx/meta_type_ids.h"
#include "objects/object_wrapper.h"
#include "opf/guid.h"
#include "opf/object_names.h"
#include "opf/xml.h"
#include "opf/xml_document.h"
#include "qm/automation/conversions.h"
#include "qm/vbscript/script_engine.h"
#include "script_test_model.h"

namespace tpx {
namespace {

using qm::automation::DispatchPtr;
using qm::automation::S_FALSE;
using qm::automation::S_OK;

// What `expression` gives in a script that holds the wrapper as Target.
std::string xmlScriptAnswer(DispatchPtr target, const std::string& expression) {
    qm::vbscript::ScriptEngine engine;
    engine.addNamedItem("Target", std::move(target), qm::vbscript::kNamedItemVisible);
    const std::string script = "Function Run()\n    Run = " + expression + "\nEnd Function\n";
    if (engine.addText(script, "xml test") != qm::vbscript::ScriptStatus::Success) return "error";
    qm::automation::Variant result;
    if (engine.callProcedure("Run", {}, &result) != qm::vbscript::ScriptStatus::Success) return "error";
    return qm::automation::toString(result);
}

// Whether xmllint reads the text as well-formed XML.
bool xmllintAccepts(const std::string& text) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tpx-xml-" + opf::guid::generate().to_string().substr(1, 8) + ".xml");
    std::ofstream(file, std::ios::binary) << text;
    const int status = std::system(("xmllint --noout '" + file.string() + "'").c_str());
    std::filesystem::remove(file);
    return status == 0;
}

TEST(ObjectXml, IsTheObjectsRecordWithItsSubTreeUnderTheElementObject) {
    tpx_test::object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "Orders & <Lines>");
    m.create(nbx::meta_type::column, table, "Id");
    m.create(nbx::meta_type::column, table, "Note");
    m.commit();

    const std::string xml = xmlScriptAnswer(DispatchPtr(TPXObject::CreateForObject(table)), "Target.XML");
    EXPECT_EQ(xml.rfind("<object id=\"" + std::to_string(table->id()) + "\">", 0), 0u) << xml;
    EXPECT_EQ(xml.find("<?xml"), std::string::npos) << "no declaration";
    EXPECT_EQ(xml.find('\r'), std::string::npos) << "LF line ends";
    EXPECT_NE(xml.find('\n'), std::string::npos);

    std::string error;
    const opf::xml_document read = opf::xml_document::parse(xml, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read.root()->name(), "object");
    std::vector<opf::xml_element*> children;
    opf::get_child_elems_by_name(opf::get_xml_elem(read.root(), "childs"), "child", children);
    std::size_t columns = 0;
    for (const opf::xml_element* child : children) {
        std::uint32_t type = 0;
        ASSERT_TRUE(opf::get_xml_att(child, "type", type));
        if (type == nbx::meta_type::column) ++columns;
    }
    EXPECT_EQ(columns, 2u) << "the columns come with their table";
    EXPECT_NE(xml.find("Note"), std::string::npos);

    ASSERT_EQ(std::system("xmllint --version > /dev/null 2>&1"), 0) << "xmllint is missing (tools/install-deps.sh)";
    EXPECT_TRUE(xmllintAccepts(xml));
}

TEST(ObjectXml, WhatHasNoLiveObjectHasNoXml) {
    tpx_test::delta_fixture f;
    opf::delta_detail* deleted = f.deleted(nbx::meta_type::table, "Legacy");
    ASSERT_NE(deleted, nullptr);
    opf::delta_detail* created = f.created(nbx::meta_type::table, "Fresh");
    ASSERT_NE(created, nullptr);
    struct Case {
        const char* what;
        DispatchPtr wrapper;
    };
    const Case cases[] = {
        {"a deletion record", DispatchPtr(TPXObject::Create(ObjectReference{deleted}, f.m.model().model_id()))},
        {"a creation record", DispatchPtr(TPXObject::Create(ObjectReference{created}, f.m.model().model_id()))},
        {"an unbound wrapper", DispatchPtr(TPXObject::CreateUnbound())},
    };
    for (const Case& c : cases) {
        const tpx_test::MemberAnswer answer = tpx_test::ask(*c.wrapper, "XML");
        EXPECT_EQ(answer.status, S_FALSE) << c.what;
        EXPECT_EQ(qm::automation::toString(answer.value), "") << c.what;
    }
    EXPECT_EQ(xmlScriptAnswer(cases[0].wrapper, "Len(Target.XML)"), "0") << "no script error either";

    DispatchPtr closed;
    {
        tpx_test::object_test_model m;
        opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
        m.commit();
        closed = DispatchPtr(TPXObject::CreateForObject(table));
        EXPECT_EQ(tpx_test::ask(*closed, "XML").status, S_OK);
    }
    EXPECT_EQ(tpx_test::ask(*closed, "XML").status, S_FALSE);
}

}  // namespace
}  // namespace tpx
