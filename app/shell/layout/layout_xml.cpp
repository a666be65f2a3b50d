#include "layout/layout_xml.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace qm::shell {
namespace {

void writeLayoutSection(QXmlStreamWriter& xml, const LayoutSection& section) {
    xml.writeStartElement(section.name());
    for (const auto& [name, value] : section.values()) xml.writeAttribute(name, value);
    for (const LayoutSection& child : section.sections()) writeLayoutSection(xml, child);
    xml.writeEndElement();
}

// Reads the element the reader stands on (its start) with everything in it.
void readLayoutSection(QXmlStreamReader& xml, LayoutSection& section) {
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        section.setText(attribute.name().toString(), attribute.value().toString());
    while (xml.readNextStartElement()) readLayoutSection(xml, section.addSection(xml.name().toString()));
}

}  // namespace

const LayoutSection* LayoutSection::section(const QString& name) const {
    for (const LayoutSection& child : sections_)
        if (child.name_ == name) return &child;
    return nullptr;
}

LayoutSection& LayoutSection::sectionToWrite(const QString& name) {
    for (LayoutSection& child : sections_)
        if (child.name_ == name) return child;
    return addSection(name);
}

LayoutSection& LayoutSection::addSection(const QString& name) { return sections_.emplace_back(name); }

bool LayoutSection::has(const QString& name) const {
    for (const auto& value : values_)
        if (value.first == name) return true;
    return false;
}

QString LayoutSection::text(const QString& name, const QString& fallback) const {
    for (const auto& value : values_)
        if (value.first == name) return value.second;
    return fallback;
}

int LayoutSection::integer(const QString& name, int fallback) const {
    bool ok = false;
    const int number = text(name).toInt(&ok);
    return ok ? number : fallback;
}

bool LayoutSection::boolean(const QString& name, bool fallback) const {
    const QString value = text(name);
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return fallback;
}

QByteArray LayoutSection::blob(const QString& name) const {
    const auto decoded = QByteArray::fromBase64Encoding(text(name).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

QRect LayoutSection::rectangle(const QString& name) const {
    const QStringList parts = text(name).split(',');
    if (parts.size() != 4) return {};
    int edges[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        edges[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return {};
    }
    return QRect(QPoint(edges[0], edges[1]), QPoint(edges[2] - 1, edges[3] - 1));
}

void LayoutSection::setText(const QString& name, const QString& value) {
    for (auto& entry : values_) {
        if (entry.first != name) continue;
        entry.second = value;
        return;
    }
    values_.emplace_back(name, value);
}

void LayoutSection::setRectangle(const QString& name, const QRect& rect) {
    // Right and bottom are the first coordinates outside the rectangle.
    setText(name, QString("%1,%2,%3,%4").arg(rect.left()).arg(rect.top()).arg(rect.right() + 1).arg(rect.bottom() + 1));
}

namespace {

// Reads the document's root element, which must have that name when one is given.
bool readLayoutRoot(QXmlStreamReader& xml, const QString& rootName, LayoutSection& root, QString* reason) {
    if (!xml.readNextStartElement() || (!rootName.isEmpty() && xml.name() != rootName)) {
        if (reason != nullptr) *reason = xml.hasError() ? xml.errorString() : "the root element is not " + rootName;
        return false;
    }
    LayoutSection read(xml.name().toString());
    readLayoutSection(xml, read);
    if (xml.hasError()) {
        if (reason != nullptr) *reason = xml.errorString();
        return false;
    }
    root = std::move(read);
    return true;
}

}  // namespace

bool readLayoutFile(const QString& path, LayoutSection& root, QString* reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason != nullptr) *reason = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    return readLayoutRoot(xml, "Settings", root, reason);
}

QByteArray layoutSectionText(const LayoutSection& section) {
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.writeStartDocument();
    writeLayoutSection(xml, section);
    xml.writeEndDocument();
    return text;
}

bool readLayoutSectionText(const QByteArray& text, LayoutSection& section, QString* reason) {
    QXmlStreamReader xml(text);
    return readLayoutRoot(xml, {}, section, reason);
}

bool writeLayoutFile(const QString& path, const LayoutSection& root) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    writeLayoutSection(xml, root);
    xml.writeEndDocument();
    return !xml.hasError() && file.commit();
}

}  // namespace qm::shell
