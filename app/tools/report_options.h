#pragma once
// The report options an XSL report file keeps for itself: the three option
// flags and the types and properties chosen, as a block of XML comments that
// the XSL processor passes over, so that the file can be copied with its
// settings. Every line is one comment: "<!-- <options version="1.0"> -->",
// the set flags, the chosen types nested as "<object name=...>" with their
// "<properties>" and "<children>", and "<!-- </options> -->".
//
// The block never breaks the file as XML: it goes after the file's XML
// declaration (a comment before it would make the style sheet unreadable),
// names are escaped (& " < > as entities, '-' as "&#45;", so no name can end
// a comment or a tag), and the file is replaced whole or not at all.

#include <QByteArray>
#include <QString>

#include "opf/meta_types_filter.h"

namespace opf {
class meta_model;
}

namespace qm::tools {

struct ReportOptions {
    opf::meta_types_filter::filter_item selection;  // root type 1 (Model), or type 0 for none
    bool localPropertiesOnly = false;
    bool modelSubsetTablesOnly = false;
    bool selectedTablesOnly = false;
};

// The block, lines ending in CR LF except the end marker's. The selection is
// sorted first; types and properties the meta model does not know are left out.
QByteArray reportOptionBlock(const ReportOptions& options, const opf::meta_model& meta);

// The file's text with the block in place of the one it has (the text around
// it kept byte for byte), else after its XML declaration, else in front.
QByteArray withReportOptionBlock(const QByteArray& text, const QByteArray& block);

// Rewrites the XSL file with the options; false, with `error` saying why,
// when it cannot be read or written (the file is then as it was).
bool saveReportOptions(const QString& xslFile, const ReportOptions& options, const opf::meta_model& meta,
                       QString* error);

// The options of the block that is the text's first comment. False, with
// everything cleared, without one. Unknown property names are skipped; an
// unknown type ends the selection there, what was read before it kept.
bool parseReportOptions(const QByteArray& text, ReportOptions& out, const opf::meta_model& meta);
// The same from the file; false for a file that cannot be read or is empty.
bool readReportOptions(const QString& xslFile, ReportOptions& out, const opf::meta_model& meta);

}  // namespace qm::tools
