#pragma once
// The header and footer of a printed diagram page: templates kept in the
// settings ("Reporting"/"Print Header" and "Print Footer"), each cut into a
// left, a centre and a right part by the escapes \l, \c and \r, each part
// text with embedded "<%...%>" script blocks. A part is run for the diagram
// with the page's number and the count of printed pages in the sandboxed
// interpreter: the template is the user's, but the model it reads may come
// from anybody's file.

#include <QString>
#include <string>
#include <string_view>

namespace opf {
class object;
}

namespace qm::diagram::print {

struct PrintTemplateParts {
    std::string left;
    std::string centre;
    std::string right;
    bool operator==(const PrintTemplateParts&) const = default;
};

// Reads the template from left to right: output goes to the centre part
// until \l, \c or \r switches it; \n appends a carriage return and line
// feed, \t a tab; a "<%" block with its closing "%>" goes in whole (a "<%"
// without one is plain text); a backslash before any other character is
// no escape.
PrintTemplateParts splitPrintTemplate(std::string_view text);

// The part evaluated for the diagram (the script's Object) on page `page`
// of `totalPages`. A script that fails prints nothing of its part; the
// reason goes to `error` when given.
std::string evaluatePrintPart(opf::object* diagram, const std::string& part, int page, int totalPages,
                              std::string* error = nullptr);

// The templates as the settings hold them (their defaults when never set).
QString printHeaderTemplate();
QString printFooterTemplate();
void setPrintHeaderTemplate(const QString& text);
void setPrintFooterTemplate(const QString& text);

}  // namespace qm::diagram::print
