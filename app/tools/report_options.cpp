#include "report_options.h"

#include <QFile>
#include <QSaveFile>

#include "opf/framework.h"
#include "opf/meta_model.h"

namespace qm::tools {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr char kStart[] = "<!-- <options";
constexpr char kEndMarker[] = "<!-- </options> -->";

QByteArray escapedName(const std::string& name) {
    QByteArray out;
    for (const char c : name) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '-': out += "&#45;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string unescapedName(const QByteArray& value) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&#45;", '-'}};
    std::string out;
    for (qsizetype at = 0; at < value.size();) {
        bool found = false;
        for (const auto& [entity, c] : kEntities) {
            if (value.mid(at).startsWith(entity)) {
                out += c;
                at += static_cast<qsizetype>(qstrlen(entity));
                found = true;
                break;
            }
        }
        if (!found) out += value[at++];
    }
    return out;
}

QByteArray optionLine(int indent, const QByteArray& text) {
    return "<!-- " + QByteArray(indent, '\t') + text + " -->" + kLineEnd;
}

void writeOptionsObject(const opf::meta_types_filter::filter_item& item, const opf::meta_model& meta, int indent,
                        QByteArray& out) {
    const opf::meta_object* type = meta.meta_object(item.type);
    if (type == nullptr) return;
    out += optionLine(indent, "<object name=\"" + escapedName(type->display_name()) + "\">");
    if (!item.props.empty()) {
        out += optionLine(indent + 1, "<properties>");
        for (const std::uint32_t id : item.props) {
            std::string name;
            if (const opf::meta_property* p = type->property(id))
                name = p->name();
            else if (const opf::meta_object* user = meta.meta_object(id); user != nullptr && id >= 50000)
                name = user->name();
            if (name.empty()) continue;
            out += optionLine(indent + 2, "<property name=\"" + escapedName(name) + "\" />");
        }
        out += optionLine(indent + 1, "</properties>");
    }
    if (!item.childs.empty()) {
        out += optionLine(indent + 1, "<children>");
        for (const auto& child : item.childs) writeOptionsObject(child, meta, indent + 2, out);
        out += optionLine(indent + 1, "</children>");
    }
    out += optionLine(indent, "</object>");
}

// The block's text as it is read: each tag read moves past its comment.
struct OptionText {
    const QByteArray& text;
    qsizetype at = 0;
};

// The next comment's tag and the value of its one attribute; the text up to
// the comment's end is consumed.
bool nextOptionTag(OptionText& in, QByteArray& tag, QByteArray& value) {
    value.clear();
    const QByteArray& text = in.text;
    const qsizetype commentStart = text.indexOf("<!--", in.at);
    const qsizetype commentEnd = text.indexOf("-->", in.at);
    if (commentStart < 0 || commentEnd < 0) return false;
    const qsizetype open = text.indexOf('<', commentStart + 4);
    if (open < 0) return false;
    const qsizetype close = text.indexOf('>', open + 1);
    if (close < 0) return false;
    tag = text.mid(open + 1, close - open - 1);
    const qsizetype blank = tag.indexOf(' ');
    const qsizetype equals = tag.indexOf('=');
    if (blank >= 0 && equals >= 0) {
        const qsizetype from = equals + 2;
        const qsizetype trailing = tag.toLower().startsWith("property name=") ? 3 : 1;
        const qsizetype length = tag.size() - trailing - from;
        if (length > 0) value = tag.mid(from, length);
    }
    if (blank >= 0) tag.truncate(blank);
    in.at = commentEnd + 3;
    return true;
}

const opf::meta_object* childTypeNamed(const opf::meta_object& type, const std::string& name) {
    for (const opf::meta_composition* c : type.all_compositions()) {
        const opf::meta_object* child = c->child_meta_object();
        if (child != nullptr && child->display_name() == name) return child;
    }
    return nullptr;
}

bool parseOptionsObject(OptionText& text, opf::meta_types_filter::filter_item& item, const opf::meta_object& type,
                        const opf::meta_model& meta, std::size_t depth) {
    if (depth > opf::meta_types_filter::max_read_depth) return false;
    item.type = type.id();
    QByteArray tag;
    QByteArray value;
    if (!nextOptionTag(text, tag, value)) return false;
    for (;;) {
        if (tag == "properties") {
            while (nextOptionTag(text, tag, value) && tag != "/properties") {
                if (tag != "property") continue;
                const std::string name = unescapedName(value);
                if (const opf::meta_property* p = type.property_by_name(name))
                    item.props.push_back(p->id());
                else if (const opf::meta_object* user = meta.meta_object_by_name(name); user != nullptr && user->id() >= 50000)
                    item.props.push_back(user->id());
            }
        } else if (tag == "children") {
            while (nextOptionTag(text, tag, value) && tag != "/children") {
                if (tag != "object") continue;
                const opf::meta_object* child = childTypeNamed(type, unescapedName(value));
                if (child == nullptr) return false;
                opf::meta_types_filter::filter_item childItem;
                const bool whole = parseOptionsObject(text, childItem, *child, meta, depth + 1);
                item.childs.push_back(std::move(childItem));
                if (!whole) return false;
            }
        } else if (tag == "/object") {
            return true;
        }
        if (!nextOptionTag(text, tag, value)) return false;
    }
}

// Where the XML declaration ends (after its "?>"), or 0 when the text has none.
qsizetype declarationEnd(const QByteArray& text) {
    qsizetype at = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (text.mid(at, 5) != "<?xml") return 0;
    const qsizetype end = text.indexOf("?>", at);
    return end < 0 ? 0 : end + 2;
}

QByteArray withoutLeadingLineBreak(QByteArray text) {
    if (text.startsWith("\r\n"))
        text.remove(0, 2);
    else if (text.startsWith('\n'))
        text.remove(0, 1);
    return text;
}

}  // namespace

QByteArray reportOptionBlock(const ReportOptions& options, const opf::meta_model& meta) {
    QByteArray out = optionLine(0, "<options version=\"1.0\">");
    if (options.localPropertiesOnly) out += optionLine(0, "<local-props-only />");
    if (options.modelSubsetTablesOnly) out += optionLine(0, "<model-subset-tables-only />");
    if (options.selectedTablesOnly) out += optionLine(0, "<selected-tables-only />");
    const opf::meta_types_filter sorted(options.selection);
    writeOptionsObject(sorted.top_item(), meta, 1, out);
    out += kEndMarker;
    return out;
}

QByteArray withReportOptionBlock(const QByteArray& text, const QByteArray& block) {
    QByteArray prefix;
    QByteArray rest = text;
    const qsizetype start = text.indexOf(kStart);
    const qsizetype end = text.indexOf(kEndMarker);
    bool replaced = false;
    if (start >= 0 && end > start) {
        prefix = text.left(start);
        rest = text.mid(end + qsizetype(sizeof(kEndMarker) - 1));
        // A block that stands before the file's XML declaration (as files
        // from before this rule have it) moves after the declaration.
        const QByteArray after = rest.trimmed();
        if (prefix.trimmed().isEmpty() && declarationEnd(after) > 0) {
            prefix.clear();
            rest = rest.mid(rest.indexOf(after.left(1)));
        } else {
            replaced = true;
        }
    }
    if (!replaced) {
        const QByteArray whole = prefix + rest;
        const qsizetype declaration = declarationEnd(whole);
        prefix = whole.left(declaration);
        rest = whole.mid(declaration);
        if (declaration > 0) {
            prefix += kLineEnd;
            rest = withoutLeadingLineBreak(rest);
        }
    }
    QByteArray out = prefix + block;
    if (!rest.startsWith(kLineEnd)) out += kLineEnd;
    return out + rest;
}

bool saveReportOptions(const QString& xslFile, const ReportOptions& options, const opf::meta_model& meta,
                       QString* error) {
    QFile in(xslFile);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error != nullptr) *error = "The file " + xslFile + " cannot be read: " + in.errorString();
        return false;
    }
    const QByteArray old = in.readAll();
    in.close();
    QSaveFile out(xslFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(withReportOptionBlock(old, reportOptionBlock(options, meta))) < 0 ||
        !out.commit()) {
        if (error != nullptr) *error = "The file " + xslFile + " cannot be written: " + out.errorString();
        return false;
    }
    return true;
}

bool parseReportOptions(const QByteArray& block, ReportOptions& out, const opf::meta_model& meta) {
    out = ReportOptions{};
    OptionText text{block};
    QByteArray tag;
    QByteArray value;
    if (!nextOptionTag(text, tag, value) || tag != "options") return false;
    const opf::meta_object* model = meta.meta_object(opf::meta_type::model);
    while (nextOptionTag(text, tag, value)) {
        if (tag == "/options") return true;
        if (tag == "object" && model != nullptr && unescapedName(value) == model->display_name()) {
            // What was read before an unknown type is kept; reading goes on after it.
            (void)parseOptionsObject(text, out.selection, *model, meta, 0);
        } else if (tag == "local-props-only") {
            out.localPropertiesOnly = true;
        } else if (tag == "model-subset-tables-only") {
            out.modelSubsetTablesOnly = true;
        } else if (tag == "selected-tables-only") {
            out.selectedTablesOnly = true;
        }
    }
    return false;
}

bool readReportOptions(const QString& xslFile, ReportOptions& out, const opf::meta_model& meta) {
    out = ReportOptions{};
    if (xslFile.isEmpty()) return false;
    QFile in(xslFile);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = in.readAll();
    if (text.isEmpty()) return false;
    return parseReportOptions(text, out, meta);
}

}  // namespace qm::tools
