// The framework's own XML writer against the XML library's pretty-printer,
// which wrote every model file before it: the same document must give the
// same bytes. Each case builds one document twice, as our tree and as the
// library's DOM, and compares the two texts.

#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "opf/base64.h"
#include "opf/xml.h"
#include "opf/xml_document.h"
#include "xml/xml_tree.h"

namespace {

namespace x = xercesc;

// UTF-8 (well-formed) to UTF-16, for the library's side.
std::u16string utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

// The characters XML 1.0 cannot hold made U+FFFD: the library's writer
// refused them, and the framework then wrote a copy repaired this way.
std::u16string repaired(std::u16string text) {
    for (char16_t& c : text)
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
    return text;
}

std::string library_serialize(x::DOMDocument* doc, bool crlf) {
    x::DOMImplementation* ls = x::DOMImplementationRegistry::getDOMImplementation(u"LS");
    x::DOMLSSerializer* serializer = ls->createLSSerializer();
    x::DOMConfiguration* config = serializer->getDomConfig();
    config->setParameter(x::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    config->setParameter(x::XMLUni::fgDOMWRTXercesPrettyPrint, false);
    config->setParameter(x::XMLUni::fgDOMXMLDeclaration, true);
    serializer->setNewLine(crlf ? u"\r\n" : u"\n");
    x::MemBufFormatTarget target;
    x::DOMLSOutput* output = ls->createLSOutput();
    output->setEncoding(u"UTF-8");
    output->setByteStream(&target);
    const bool written = serializer->write(doc, output);
    std::string text(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    output->release();
    serializer->release();
    return written ? text : "(the library refused the document)";
}

// Builds the same document both ways.
class twin_document {
public:
    explicit twin_document(std::string_view root) : ours_(opf::xml_document::create(root)) {
        static const bool initialised = [] {
            x::XMLPlatformUtils::Initialize();
            return true;
        }();
        (void)initialised;
        x::DOMImplementation* ls = x::DOMImplementationRegistry::getDOMImplementation(u"LS");
        theirs_ = ls->createDocument(nullptr, utf16(root).c_str(), nullptr);
        open_.push_back({ours_.root(), theirs_->getDocumentElement()});
    }
    ~twin_document() { theirs_->release(); }
    twin_document(const twin_document&) = delete;
    twin_document& operator=(const twin_document&) = delete;

    twin_document& element(std::string_view name) {
        x::DOMElement* theirs = theirs_->createElement(utf16(name).c_str());
        open_.back().theirs->appendChild(theirs);
        open_.push_back({opf::add_xml_elem(open_.back().ours, name), theirs});
        return *this;
    }
    twin_document& end() {
        open_.pop_back();
        return *this;
    }
    twin_document& attribute(std::string_view name, std::string_view value) {
        open_.back().ours->set_attribute(name, value);
        open_.back().theirs->setAttribute(utf16(name).c_str(), repaired(utf16(value)).c_str());
        return *this;
    }
    twin_document& text(std::string_view value) {
        opf::add_xml_text(open_.back().ours, value);
        open_.back().theirs->appendChild(theirs_->createTextNode(repaired(utf16(value)).c_str()));
        return *this;
    }
    twin_document& binary(std::string_view bytes) {
        opf::add_xml_value(open_.back().ours, bytes.data(), bytes.size());
        std::string encoded;
        opf::Base64::Encode(bytes.data(), bytes.size(), encoded);
        open_.back().theirs->appendChild(theirs_->createCDATASection(utf16(encoded).c_str()));
        return *this;
    }

    void expect_same_bytes(const std::string& what) const {
        for (const bool crlf : {true, false})
            EXPECT_EQ(ours_.serialize(crlf), library_serialize(theirs_, crlf)) << what << (crlf ? " (CR LF)" : " (LF)");
    }

private:
    struct pair {
        opf::xml_element* ours;
        x::DOMElement* theirs;
    };
    opf::xml_document ours_;
    x::DOMDocument* theirs_ = nullptr;
    std::vector<pair> open_;
};

struct shape {
    std::string what;
    std::function<void(twin_document&)> build;
};

const std::vector<shape> shapes = {
    {"empty root", [](twin_document&) {}},
    {"attributes with quotes, ampersands, angle brackets, tabs and line ends",
     [](twin_document& d) { d.attribute("a", "q\"a&b<c>d\te\nf\rg'h"); }},
    {"attributes come out in name order",
     [](twin_document& d) {
         d.attribute("model_id", "{X}").attribute("last_id", "7").attribute("last_udp_id", "50000");
     }},
    {"a replaced attribute keeps its place",
     [](twin_document& d) { d.attribute("b", "1").attribute("a", "2").attribute("b", "3"); }},
    {"text with entities and ]]>", [](twin_document& d) { d.text("t&x<y>z\"q'\r\n\tw]]>e"); }},
    {"escaped string as the framework stores it",
     [](twin_document& d) { d.element("value").text("a&lt;b&amp;c&#13&#10"); }},
    {"empty text node", [](twin_document& d) { d.element("value").text("").end().element("after"); }},
    {"CDATA",
     [](twin_document& d) {
         d.element("value").binary(
             std::string("\x00\x01\xFB\xFF"
                         "abc",
                         7));
     }},
    {"CDATA between texts and elements",
     [](twin_document& d) { d.text("a").binary("xy").element("e").end().binary("").text("b"); }},
    {"nesting",
     [](twin_document& d) {
         d.element("a").attribute("id", "3").element("b").text("x").end().element("c").end().element("d");
         d.element("e").element("f").text("1").end().end().end().end().element("g");
     }},
    {"a model file's object record",
     [](twin_document& d) {
         d.element("props").element("prop").attribute("id", "1").element("datatype").text("6").end();
         d.element("value").text("TABLE_1").end().end().end();
         d.element("childs").element("child").attribute("type", "11").attribute("id", "4");
     }},
    {"mixed content of a message's value slot",
     [](twin_document& d) { d.element("prop_index").text("3").element("prop_sub_index").text("1"); }},
    {"non-ASCII",
     [](twin_document& d) {
         d.attribute("n", "\xC3\xA4\xE8\xA1\xA8")
             .text(
                 "Gr\xC3\xB6\xC3\x9F"
                 "e \xF0\x9F\x98\x80");
     }},
    {"characters XML cannot hold",
     [](twin_document& d) {
         d.attribute("a", std::string("x\x01y\0z", 5))
             .text(
                 "a\x1B"
                 "b\xEF\xBF\xBE"
                 "c\xEF\xBF\xBF");
         d.element("e").text("\x7F\xC2\x85\xEF\xB7\x90");
     }},
    {"white space alone",
     [](twin_document& d) {
         d.text("\n").element("a").end().text("  ").element("b").text("\t\n").end();
         d.element("c").text(" \n ").element("d").end().text("\r").end().text("\n\t\t\t").element("e");
     }},
    {"white space that ends lines before end tags",
     [](twin_document& d) {
         d.element("a").element("b").end().text("\n    ").end().element("c").text("\n").end();
         d.element("f").text("\n").element("g").end().text("x").end().text("\n");
     }},
};

TEST(XmlSerialize, SameBytesAsTheLibraryWriterForEveryShape) {
    for (const shape& s : shapes) {
        twin_document d("root");
        s.build(d);
        d.expect_same_bytes(s.what);
    }
}

// Random trees of the node shapes above, white space weighed heavily, since
// that is where the layout rules of the writer lie.
class random_tree {
public:
    explicit random_tree(std::uint32_t seed) : random_(seed) {}

    void fill(twin_document& d, int depth) {
        for (int i = 0, n = pick(3); i < n; ++i) {
            const std::string name = std::string("a") + char('0' + pick(3));
            d.attribute(name, text(5));
        }
        if (depth >= 5) return;
        for (int i = 0, n = pick(5); i < n; ++i) {
            const int kind = pick(10);
            if (kind < 4) {
                d.element(std::string("e") + char('0' + pick(3)));
                fill(d, depth + 1);
                d.end();
            } else if (kind < 9) {
                d.text(text(6));
            } else {
                d.binary(text(4));
            }
        }
    }

private:
    // One draw per statement: the order in which a call's arguments are
    // evaluated is the compiler's, and a seed must mean one tree everywhere.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string text(int longest) {
        static const std::vector<std::string> any = {" ", " ",  "\n", "\n", "\t",       "\r",           "x",   "&", "<",
                                                     ">", "\"", "'",  "]",  "\xC3\xA4", "\xE8\xA1\xA8", "\x01"};
        static const std::vector<std::string> blank = {" ", "\n", "\t", "\r"};
        const std::vector<std::string>& from = pick(2) == 0 ? any : blank;
        std::string made;
        for (int i = 0, n = pick(longest + 1); i < n; ++i) made += from[pick(static_cast<int>(from.size()))];
        return made;
    }

    std::mt19937 random_;
};

TEST(XmlSerialize, SameBytesAsTheLibraryWriterForRandomTrees) {
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        twin_document d("r");
        random_tree(seed).fill(d, 0);
        d.expect_same_bytes("seed " + std::to_string(seed));
        if (HasFailure()) break;
    }
}

// Documents of ordinary depth keep their bytes: down to the deepest
// indented level every tag stands where the library's writer put it.
TEST(XmlSerialize, SameBytesAsTheLibraryWriterDownToTheDeepestIndentedLevel) {
    twin_document d("root");
    for (std::size_t level = 1; level <= opf::deepest_indented_level; ++level) d.element("e").attribute("n", "1");
    d.text("x").end().element("last");
    d.expect_same_bytes("a chain down to the deepest indented level");
}

// A chain of elements `depth` deep below the document element, with a
// text in the deepest.
opf::xml_document chain(std::size_t depth) {
    opf::xml_document doc = opf::xml_document::create("r");
    opf::xml_element* last = doc.root();
    for (std::size_t level = 1; level <= depth; ++level) last = opf::add_xml_elem(last, "e");
    opf::add_xml_text(last, "x");
    return doc;
}

TEST(XmlSerialize, DeeperTagsAreIndentedAsTheDeepestIndentedLevelSoTheTextGrowsLinearly) {
    constexpr std::size_t deep = 4 * opf::deepest_indented_level;
    const std::string text = chain(deep).serialize(false);
    const std::string deepest_indent(2 * opf::deepest_indented_level, ' ');
    EXPECT_NE(text.find("\n" + deepest_indent + "<e>x</e>\n" + deepest_indent + "</e>\n"), std::string::npos);
    EXPECT_EQ(text.find(deepest_indent + ' '), std::string::npos);

    // Each level below the deepest indented one adds the same number of
    // characters.
    const std::size_t sizes[] = {text.size(), chain(2 * deep).serialize(false).size(),
                                 chain(3 * deep).serialize(false).size()};
    EXPECT_EQ(sizes[2] - sizes[1], sizes[1] - sizes[0]);

    std::string error;
    const opf::xml_document back = opf::xml_document::parse(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back.serialize(false), text);
}

// No writer makes a CDATA section that holds "]]>", and the parser cannot
// read one; should one ever be made, it is split into two sections that read
// back as the same characters. (The library's writer dropped the ">".)
TEST(XmlSerialize, CdataHoldingItsOwnEndIsSplitWithoutLoss) {
    opf::xml_document doc = opf::xml_document::create("r");
    opf::xml_tree::append_characters(*doc.root(), opf::xml_node_type::cdata, "x]]>y]]>");
    const std::string text = doc.serialize(false);
    EXPECT_NE(text.find("<r><![CDATA[x]]]]><![CDATA[>y]]]]><![CDATA[>]]></r>"), std::string::npos) << text;
    std::string error;
    const opf::xml_document parsed = opf::xml_document::parse(text, error);
    ASSERT_TRUE(parsed) << error;
    std::string joined;
    for (const opf::xml_node* n = parsed.root()->first_child(); n != nullptr; n = n->next_sibling()) {
        EXPECT_EQ(n->type(), opf::xml_node_type::cdata);
        joined += n->value();
    }
    EXPECT_EQ(joined, "x]]>y]]>");
}

}  // namespace
