// An XML model file never holds a document type declaration: the reader
// refuses one before the parser sees it, in each encoding a file comes in,
// so no entity of the file is ever expanded; what may stand before the
// document element passes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_file_helpers.h"
#include "opf/model_files.h"

namespace {

using opf_test::files::empty_model;

// The ASCII text in UTF-16, with the byte order given.
std::string utf16(const std::string& ascii, bool big_endian, bool mark) {
    std::string out = mark ? (big_endian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (const char c : ascii) {
        if (big_endian) out += '\0';
        out += c;
        if (!big_endian) out += '\0';
    }
    return out;
}

struct prolog_case {
    const char* label;
    std::string text;
    bool accepted;
};

TEST(ModelFilePrologTest, ADocumentTypeDeclarationIsRefusedInEveryEncoding) {
    const std::string doctype =
        "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<!DOCTYPE model [<!ENTITY a \"aaaa\">]>"
        "<model>&a;&a;</model>";
    const std::vector<prolog_case> cases = {
        {"UTF-8", doctype, false},
        {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + doctype, false},
        {"UTF-16 little-endian with a mark", utf16(doctype, false, true), false},
        {"UTF-16 big-endian with a mark", utf16(doctype, true, true), false},
        {"UTF-16 big-endian without a mark", utf16(doctype, true, false), false},
        {"after processing instructions and white space", "<?pi x?>\r\n\t<!DOCTYPE model><model/>", false},
        {"no declaration at all", "<?xml version=\"1.0\"?><!-- <!DOCTYPE in a comment --><model/>", true},
        {"the word in the document", "<model><!-- <!DOCTYPE --></model>", true},
        {"UTF-16 without one", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><model/>", false, true), true},
    };
    for (const prolog_case& c : cases) {
        std::string reason;
        EXPECT_EQ(opf::check_xml_model_prolog(c.text, reason), c.accepted) << c.label;
        if (!c.accepted) {
            EXPECT_EQ(reason, "the file holds a document type declaration, which a model file never has");
        }
    }
}

TEST(ModelFilePrologTest, TheReaderRefusesTheDeclarationBeforeParsing) {
    empty_model into;
    std::string reason;
    bool not_xml = true;
    // Entities that would expand a thousandfold at every level.
    std::string text = "<!DOCTYPE model [<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int level = 1; level < 8; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 1000; ++i) text += "&e" + std::to_string(level - 1) + ";";
        text += "\">";
    }
    text += "]><model last_id=\"&e7;\"/>";
    EXPECT_FALSE(into->read_xml_text(text, &reason, &not_xml));
    EXPECT_FALSE(not_xml) << "the text is XML; it is no model file";
    EXPECT_EQ(reason, "the file holds a document type declaration, which a model file never has");
}

}  // namespace
