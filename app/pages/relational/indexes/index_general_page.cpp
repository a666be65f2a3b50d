#include "index_general_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <array>

#include "combo_functions.h"
#include "form_rows.h"
#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "hyperlink.h"
#include "index_ids.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "nbx/template_choices.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "refresh_guard.h"

namespace qm::pages::indexes {
namespace {

using ids::out;
using nbx::NBXIndexEdits;
using widgets::FormControl;
using widgets::FormKind;

// Controls.
constexpr int kSchemaLink = 1217, kSchema = 1018;
constexpr int kTemplateLink = 1317, kTemplate = 1877;
constexpr int kUnique = 1853, kBitmap = 1081, kClustered = 1537, kFulltext = 1536;
constexpr int kTypeGroup = 1675, kBtree = 1152, kHash = 1227, kRtree = 1204;
constexpr int kFilterLabel = 1883, kFilter = 1882;
constexpr int kColumnstore = 1538, kSpatial = 1574;
constexpr int kTessellationGroup = 2528;
constexpr std::array kTessellationRadios = {2176, 2177, 2178, 2179};
constexpr int kBoundingBoxLabel = 1884, kBoundingBox = 1885;
constexpr int kGridsLabel = 1886, kGrids = 1887;
constexpr int kCellsLabel = 1890, kCells = 1891;
constexpr int kGenerateName = 1073;
constexpr int kKeyLabel = 1232, kKeyLink = 1231;

// Properties.
constexpr std::uint32_t kSchemaProp = 54;
constexpr std::uint32_t kUniqueProp = 65, kFulltextProp = 66, kBitmapProp = 435, kClusteredProp = 689;
constexpr std::uint32_t kStorageTypeProp = 604;
constexpr std::uint32_t kFilterProp = 810, kSqlDdlProp = ids::expressionText;
constexpr std::uint32_t kKeyProp = ids::indexKey;
constexpr std::uint32_t kColumnstoreProp = 1376, kSpatialProp = 1394;
constexpr std::uint32_t kTessellationProp = 1395, kBoundingBoxProp = 1396, kGridsProp = 1397, kCellsProp = 1398;
constexpr std::uint32_t kGenerateNameProp = 117;
constexpr std::int64_t kMaxCells = 8192;

// The check boxes the page applies itself, with their properties.
struct OptionBox {
    int control;
    std::uint32_t property;
};
constexpr std::array kOptionBoxes = {
    OptionBox{kUnique, kUniqueProp},
    OptionBox{kBitmap, kBitmapProp},
    OptionBox{kClustered, kClusteredProp},
    OptionBox{kFulltext, kFulltextProp},
    OptionBox{kColumnstore, kColumnstoreProp},
    OptionBox{kSpatial, kSpatialProp},
    OptionBox{kGenerateName, kGenerateNameProp},
};

// MySQL's index types (604 Storage Type) and the engines that take each.
struct TypeRadio {
    int control;
    std::int32_t value;
};
constexpr std::array kTypeRadios = {TypeRadio{kBtree, 1}, TypeRadio{kHash, 2}, TypeRadio{kRtree, 3}};
constexpr int kMyIsam = 0, kMemory = 1, kInnoDb = 2, kNdb = 9, kFalcon = 12;

bool engineTakes(int radio, int engine) {
    switch (radio) {
    case kBtree: return engine == kMyIsam || engine == kMemory || engine == kInnoDb || engine == kFalcon;
    case kHash: return engine == kMemory || engine == kNdb;
    case kRtree: return engine == kMyIsam;
    default: return false;
    }
}

constexpr std::array kTessellationCaptions = {"GEOMETRY_AUTO_GRID", "GEOMETRY_GRID", "GEOGRAPHY_AUTO_GRID",
                                              "GEOGRAPHY_GRID"};

constexpr auto kHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {control::name, FormKind::edit, "", out, 0},
    {kSchemaLink, FormKind::link, "&Owner:", out, 1},
    {kSchema, FormKind::combo, "", out, 1},
    {kTemplateLink, FormKind::link, "&Template:", out, 2},
    {kTemplate, FormKind::combo, "", out, 2},
});
constexpr auto kTail = std::to_array<FormControl>({
    {control::generate, FormKind::check, "&Generate", out, 20},
    {kKeyLabel, FormKind::label, "Key:", out, 21},
    {kKeyLink, FormKind::link, "", out, 21},
});

constexpr auto kGenericIndex = joinRows(kHead,
                                        std::to_array<FormControl>({
                                            {kUnique, FormKind::check, "&Unique", out, 3},
                                            {kBitmap, FormKind::check, "&Bitmap", out, 4},
                                            {kClustered, FormKind::check, "&Clustered", out, 5},
                                        }),
                                        kTail);

constexpr auto kMySqlIndex = joinRows(kHead,
                                      std::to_array<FormControl>({
                                          {kUnique, FormKind::check, "&Unique", out, 3},
                                          {kFulltext, FormKind::check, "&Fulltext", out, 4},
                                          {kTypeGroup, FormKind::group, "Type", out, 5},
                                          {kBtree, FormKind::radio, "&BTREE", kTypeGroup, 0},
                                          {kHash, FormKind::radio, "&HASH", kTypeGroup, 0},
                                          {kRtree, FormKind::radio, "&RTREE", kTypeGroup, 0},
                                          {kGenerateName, FormKind::check, "G&enerate Name", out, 6},
                                      }),
                                      kTail);

constexpr auto kSqlServerIndex =
    joinRows(kHead,
             std::to_array<FormControl>({
                 {kUnique, FormKind::check, "&Unique", out, 3},
                 {kClustered, FormKind::check, "&Clustered", out, 4},
                 {kColumnstore, FormKind::check, "C&olumnstore", out, 5},
                 {kSpatial, FormKind::check, "&Spatial", out, 6},
                 {kTessellationGroup, FormKind::group, "Tesselation Scheme", out, 7},
                 {kTessellationRadios[0], FormKind::radio, kTessellationCaptions[0], kTessellationGroup, 0},
                 {kTessellationRadios[1], FormKind::radio, kTessellationCaptions[1], kTessellationGroup, 0},
                 {kTessellationRadios[2], FormKind::radio, kTessellationCaptions[2], kTessellationGroup, 1},
                 {kTessellationRadios[3], FormKind::radio, kTessellationCaptions[3], kTessellationGroup, 1},
                 {kBoundingBoxLabel, FormKind::label, "&Bounding Box:", out, 8},
                 {kBoundingBox, FormKind::edit, "", out, 8},
                 {kGridsLabel, FormKind::label, "&Grids:", out, 9},
                 {kGrids, FormKind::edit, "", out, 9},
                 {kCellsLabel, FormKind::label, "&Cells Per Object:", out, 10},
                 {kCells, FormKind::edit, "", out, 10},
                 {kFilterLabel, FormKind::label, "&Filter:", out, 11},
                 {kFilter, FormKind::edit, "", out, 11},
             }),
             kTail);

// PostgreSQL: bound by the engine but for the filter and the key link.
constexpr auto kPostgreSqlIndex = joinRows(kHead,
                                           std::to_array<FormControl>({
                                               {kUnique, FormKind::check, "&Unique", out, 3},
                                               {1879, FormKind::check, "Concurrently", out, 4},
                                               {1881, FormKind::label, "&Using:", out, 5},
                                               {1880, FormKind::combo, "", out, 5},
                                               {kFilterLabel, FormKind::label, "&Where:", out, 6},
                                               {kFilter, FormKind::edit, "", out, 6},
                                           }),
                                           kTail,
                                           std::to_array<FormControl>({
                                               {1822, FormKind::category, "Physical Properties", out, 22},
                                               {1855, FormKind::label, "Fill Factor:", out, 23},
                                               {1856, FormKind::edit, "", out, 23},
                                               {1529, FormKind::label, "&Tablespace:", out, 24},
                                               {1528, FormKind::combo, "", out, 24},
                                               {1823, FormKind::category, "", out, 25},
                                           }));

// DB2 and DB2 for z/OS: bound by the engine but for the key link; the
// engine hides what the database version does not have.
constexpr auto kHeadWithoutOwner = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {control::name, FormKind::edit, "", out, 0},
    {kTemplateLink, FormKind::link, "&Template:", out, 2},
    {kTemplate, FormKind::combo, "", out, 2},
});
constexpr auto kDb2Index = joinRows(kHeadWithoutOwner,
                                    std::to_array<FormControl>({
                                        {kUnique, FormKind::check, "&Unique", out, 3},
                                        {kClustered, FormKind::check, "&Clustered", out, 4},
                                        {1969, FormKind::check, "&Compress", out, 5},
                                        {1731, FormKind::group, "Reverse Scans", out, 6},
                                        {1729, FormKind::radio, "Allow", 1731, 0},
                                        {1730, FormKind::radio, "Disallow", 1731, 0},
                                        {1733, FormKind::label, "Page Split:", out, 7},
                                        {1732, FormKind::combo, "", out, 7},
                                        {1734, FormKind::label, "Collect:", out, 8},
                                        {1735, FormKind::combo, "", out, 8},
                                        {kGenerateName, FormKind::check, "G&enerate Name", out, 9},
                                    }),
                                    kTail,
                                    std::to_array<FormControl>({
                                        {1822, FormKind::category, "Physical Properties", out, 22},
                                        {1697, FormKind::label, "PCTFREE:", out, 23},
                                        {1257, FormKind::edit, "", out, 23},
                                        {1698, FormKind::label, "Level 2 Percent Free:", out, 24},
                                        {1258, FormKind::edit, "", out, 24},
                                        {1699, FormKind::label, "Min Percent Used:", out, 25},
                                        {1259, FormKind::edit, "", out, 25},
                                        {1529, FormKind::label, "&Tablespace:", out, 26},
                                        {1528, FormKind::combo, "", out, 26},
                                        {1823, FormKind::category, "", out, 27},
                                    }));
constexpr auto kDb2zOsIndex = joinRows(kHead,
                                       std::to_array<FormControl>({
                                           {kUnique, FormKind::check, "&Unique", out, 3},
                                           {1854, FormKind::check, "&Where Not Null", out, 4},
                                           {kClustered, FormKind::check, "&Clustered", out, 5},
                                           {1766, FormKind::check, "Padded", out, 6},
                                           {1969, FormKind::check, "&Compress", out, 7},
                                           {kGenerateName, FormKind::check, "G&enerate Name", out, 8},
                                       }),
                                       kTail,
                                       std::to_array<FormControl>({
                                           {1822, FormKind::category, "Physical Properties", out, 22},
                                           {1767, FormKind::check, "Define", out, 23},
                                           {1771, FormKind::check, "&Close", out, 24},
                                           {1772, FormKind::check, "&Defer", out, 25},
                                           {1773, FormKind::check, "&Copy", out, 26},
                                           {1769, FormKind::label, "&Bufferpool:", out, 27},
                                           {1770, FormKind::combo, "", out, 27},
                                           {1791, FormKind::label, "Piece Size:", out, 28},
                                           {1260, FormKind::edit, "", out, 28},
                                           {1823, FormKind::category, "", out, 29},
                                       }));

void showControl(QWidget* w, bool shown, bool enabled) {
    if (w == nullptr) return;
    w->setVisible(shown);
    w->setEnabled(shown && enabled);
}

QString textOf(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return {};
}

void setTextOf(QWidget* w, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && edit->text() != text) edit->setText(text);
}

}  // namespace

std::span<const FormControl> indexGeneralForm(int templateId) {
    switch (templateId) {
    case 562: return kGenericIndex;
    case 1449: return kMySqlIndex;
    case 1550: return kSqlServerIndex;
    case 1569: return kDb2Index;
    case 1733: return kDb2zOsIndex;
    case 1739: return kPostgreSqlIndex;
    default: return {};
    }
}

CPPIndexGeneral::CPPIndexGeneral(CnubixPropSheet* sheet, int templateId)
    : PartlyBoundPage(sheet, templateId, "Index"), filterWatch_(*this) {
    setTabImage(9);
}

CPPIndexGeneral::~CPPIndexGeneral() { filterWatch_.stop(); }

bool CPPIndexGeneral::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::index || o->type() == nbx::meta_type::index_template);
}

bool CPPIndexGeneral::usesPropVis() const {
    return templateId() == 1569 || templateId() == 1733 || templateId() == 1739;
}

std::span<const FormControl> CPPIndexGeneral::formTemplate() const { return indexGeneralForm(templateId()); }

bool CPPIndexGeneral::wantsChildrenLinks() const {
    const opf::object* first = firstObject();
    return first != nullptr && first->type() == nbx::meta_type::index && databaseFamily(dbmsType()) == DatabaseFamily::db2zOS;
}

void CPPIndexGeneral::addChildrenLinks(std::size_t& position) {
    const opf::object* first = firstObject();
    const opf::meta_object* partition = first != nullptr && first->model() != nullptr
                                            ? first->model()->meta_model().meta_object(nbx::meta_type::partition)
                                            : nullptr;
    if (partition != nullptr) addChildrenGroup(position, {partition});
}

void CPPIndexGeneral::bindControls() {
    CnubixPropPage::bindControls();
    if (!usesPropVis()) {
        for (const TypeRadio& radio : kTypeRadios)
            if (auto* button = qobject_cast<QRadioButton*>(control(radio.control)))
                connect(button, &QRadioButton::clicked, this, [this, id = radio.control] {
                    if (!isRefreshing()) applyStorageType(id);
                });
        for (int id : kTessellationRadios)
            if (auto* button = qobject_cast<QRadioButton*>(control(id)))
                connect(button, &QRadioButton::clicked, this, [this, id] {
                    if (!isRefreshing()) applyTessellation(id);
                });
        if (auto* cells = qobject_cast<QLineEdit*>(control(kCells))) {
            // Digits only, at most four of them.
            cells->setMaxLength(4);
            cells->setValidator(nullptr);
            connect(cells, &QLineEdit::textEdited, cells, [cells](const QString& text) {
                QString digits;
                for (QChar c : text)
                    if (c.isDigit()) digits += c;
                if (digits != text) cells->setText(digits);
            });
        }
        for (int link : {kSchemaLink, kTemplateLink}) CnubixHyperlink::attachTo(control(link));
        if (auto* schemas = qobject_cast<QComboBox*>(control(kSchema)))
            connect(schemas, &QComboBox::activated, this, [this, schemas] {
                if (isRefreshing()) return;
                if (!nbx::NBXObjects::setReferenceProp(objects(), kSchemaProp, comboSelectedData(*schemas)))
                    refresh(kSchemaProp);
            });
        if (auto* templates = qobject_cast<QComboBox*>(control(kTemplate)))
            connect(templates, &QComboBox::activated, this, [this, templates] {
                if (isRefreshing()) return;
                opf::object* chosen = comboSelectedData(*templates);
                const bool done = chosen != nullptr ? nbx::NBXObjects::setInheritsFrom(objects(), chosen, false)
                                                    : nbx::NBXObjects::deleteInheritsFrom(objects());
                if (!done) refresh(0);
            });
    } else if (auto* filter = qobject_cast<QLineEdit*>(control(kFilter))) {
        // The engine binds the rest; the filter applies as the other text edits do.
        connect(filter, &QLineEdit::textEdited, this, [this] {
            if (!isRefreshing()) setEditing(true);
        });
        connect(filter, &QLineEdit::editingFinished, this, [this] {
            if (isEditing()) applyFilter();
        });
    }
    CnubixHyperlink::attachTo(control(kKeyLink));
    watchFilter();
}

void CPPIndexGeneral::watchFilter() { filterWatch_.watchOne(NBXIndexEdits::expression(firstObject())); }

void CPPIndexGeneral::clearObjects() {
    filterWatch_.stop();
    CnubixPropPage::clearObjects();
}

void CPPIndexGeneral::rebind() {
    watchFilter();
    CnubixPropPage::rebind();
}

bool CPPIndexGeneral::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case kSchemaProp:
    case kUniqueProp:
    case kFulltextProp:
    case kBitmapProp:
    case kClusteredProp:
    case kStorageTypeProp:
    case kFilterProp:
    case kKeyProp:
    case kColumnstoreProp:
    case kSpatialProp:
    case kTessellationProp:
    case kBoundingBoxProp:
    case kGridsProp:
    case kCellsProp:
    case kGenerateNameProp:
    case property::templateRef: return true;
    default: return CnubixPropPage::showsProperty(propertyId);
    }
}

std::uint32_t CPPIndexGeneral::propertyOfControl(int controlId) const {
    for (const OptionBox& box : kOptionBoxes)
        if (box.control == controlId && !usesPropVis()) return box.property;
    switch (controlId) {
    case kFilter: return kFilterProp;
    case kKeyLink: return kKeyProp;
    default: break;
    }
    if (usesPropVis()) return CnubixPropPage::propertyOfControl(controlId);
    switch (controlId) {
    case kSchema: return kSchemaProp;
    case kBoundingBox: return kBoundingBoxProp;
    case kGrids: return kGridsProp;
    case kCells: return kCellsProp;
    default: return CnubixPropPage::propertyOfControl(controlId);
    }
}

// --- messages ------------------------------------------------------------------------

bool CPPIndexGeneral::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (o != nullptr && filterWatch_.isWatched(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            filterWatch_.forget(o);
            if (form() != nullptr) refresh(kSqlDdlProp);
        } else if ((kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) &&
                   form() != nullptr) {
            refresh(kSqlDdlProp);
        }
        return true;
    }
    // A filter expression came or went under the first index.
    if (o != nullptr && o == firstObject() &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove)) {
        watchFilter();
        if (form() != nullptr) refresh(kSqlDdlProp);
        if (usesPropVis()) return CnubixPropPage::notify(sender, msg);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

// --- showing -------------------------------------------------------------------------

void CPPIndexGeneral::refresh(std::uint32_t propertyId) {
    if (firstObject() == nullptr || form() == nullptr) {
        enableControls();
        return;
    }
    CnubixPropPage::refresh(propertyId);
    if (usesPropVis()) return;  // the engine's refresh ends in refreshBoundControls
    {
        const RefreshGuard guard(*this);
        if (propertyId == 0 || propertyId == kSchemaProp || propertyId == property::templateRef) fillOwnerAndTemplate();
        for (const OptionBox& box : kOptionBoxes)
            if (propertyId == 0 || propertyId == box.property) showBoolProp(box.control, box.property, false);
        if (propertyId == 0 || propertyId == kStorageTypeProp) {
            bool differs = false;
            bool has = false;
            const std::int32_t type = nbx::NBXObjects::intProp(objects(), kStorageTypeProp, differs, has);
            for (const TypeRadio& radio : kTypeRadios)
                if (auto* button = qobject_cast<QRadioButton*>(control(radio.control))) {
                    button->setAutoExclusive(false);
                    button->setChecked(!differs && has && type == radio.value);
                    button->setAutoExclusive(true);
                }
        }
        if (propertyId == 0 || propertyId == kTessellationProp) {
            bool differs = false;
            const std::string scheme = nbx::NBXObjects::stringProp(objects(), kTessellationProp, &differs);
            for (std::size_t i = 0; i < kTessellationRadios.size(); ++i)
                if (auto* button = qobject_cast<QRadioButton*>(control(kTessellationRadios[i]))) {
                    button->setAutoExclusive(false);
                    button->setChecked(!differs && scheme == kTessellationCaptions[i]);
                    button->setAutoExclusive(true);
                }
        }
        if (propertyId == 0 || propertyId == kBoundingBoxProp) showStringProp(kBoundingBox, kBoundingBoxProp);
        if (propertyId == 0 || propertyId == kGridsProp) showStringProp(kGrids, kGridsProp);
        if (propertyId == 0 || propertyId == kCellsProp) {
            bool differs = false;
            bool has = false;
            const std::int32_t cells = nbx::NBXObjects::intProp(objects(), kCellsProp, differs, has);
            setTextOf(control(kCells), differs ? QString(multipleText) : (has ? QString::number(cells) : QString()));
        }
        refreshOwnControls(propertyId);
    }
    enableControls();
}

// The filter and the key link, on every template that has them.
void CPPIndexGeneral::refreshOwnControls(std::uint32_t propertyId) {
    // The filter is read from the expression object it is written to, so
    // that what the page shows is what an edit changes.
    if (propertyId == 0 || propertyId == kFilterProp || propertyId == kSqlDdlProp)
        setTextOf(control(kFilter), QString::fromStdString(NBXIndexEdits::expressionText(firstObject())));
    if (propertyId == 0 || propertyId == kKeyProp) refreshKeyLink();
}

void CPPIndexGeneral::refreshKeyLink() {
    CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kKeyLink));
    if (link == nullptr) return;
    opf::object* key = NBXIndexEdits::keyConstraint(firstObject());
    link->setText(key != nullptr ? QString::fromStdString(opf::object_name(key)) : QString());
    link->setTargetObject(key);
    link->refreshTipText();
}

void CPPIndexGeneral::fillOwnerAndTemplate() {
    opf::object* first = firstObject();
    opf::object* root = first->model() != nullptr ? first->model()->as_object() : nullptr;
    if (auto* schemas = qobject_cast<QComboBox*>(control(kSchema)); schemas != nullptr && root != nullptr) {
        fillObjectComboOfTypes(*schemas, root, {nbx::meta_type::schema}, false, false, true);
        bool differs = false;
        opf::object* schema = nbx::NBXObjects::referenceProp(objects(), kSchemaProp, &differs);
        if (differs) {
            schemas->setCurrentIndex(-1);
        } else if (schema == nullptr) {
            schemas->setCurrentIndex(findComboItemByText(*schemas, kNoneItemText));
        } else {
            selectComboObject(*schemas, schema);
        }
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kSchemaLink))) {
            // A caption with its mnemonic, unlike the object names links show.
            link->label().setText("&" + QString::fromStdString(nbx::NBXDatabase::schemaName(dbmsType())) + ":");
            link->createType = nbx::meta_type::schema;
            link->createOwner = root;
            link->propertyId = kSchemaProp;
            link->objects = objects();
            link->setTargetObject(differs ? nullptr : schema);
            link->refreshTipText();
        }
    }
    if (auto* templates = qobject_cast<QComboBox*>(control(kTemplate))) {
        fillComboObjects(*templates, nbx::NBXTemplateChoices::templatesFor(objects()), false, true, true);
        bool differs = false;
        opf::object* common = nbx::NBXObjects::domain(objects(), &differs);
        if (differs) {
            templates->setCurrentIndex(-1);
        } else if (common == nullptr) {
            templates->setCurrentIndex(findComboItemByText(*templates, kNoneItemText));
        } else {
            selectComboObject(*templates, common);
        }
        if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(kTemplateLink))) {
            link->createType = nbx::meta_type::index_template;
            link->createOwner = root;
            link->objects = objects();
            link->inheritMode = true;
            link->setTargetObject(differs ? nullptr : common);
            link->refreshTipText();
        }
    }
}

void CPPIndexGeneral::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || form() == nullptr) return;
    const bool isIndex = NBXIndexEdits::isIndex(first);
    const bool hasKey = NBXIndexEdits::keyConstraint(first) != nullptr;
    const std::uint32_t db = dbmsType();
    const auto allowed = [this](std::uint32_t property) {
        return nbx::NBXObjects::allowsPropToBeSet(objects(), property, nullptr);
    };
    const bool filterShown = usesPropVis() ? allowed(kFilterProp)
                                           : nbx::NBXDatabaseSQLServer::isSQLServer2008(db) && isIndex &&
                                                 NBXIndexEdits::allowsPropToBeSet(first, kFilterProp);
    showControl(control(kFilterLabel), filterShown, true);
    showControl(control(kFilter), filterShown, isIndex);
    showControl(control(kKeyLabel), hasKey, true);
    showControl(control(kKeyLink), hasKey, true);
    if (usesPropVis()) return;

    if (QWidget* name = control(control::name); name != nullptr && objects().size() == 1)
        name->setEnabled(!NBXIndexEdits::isObjectIdIndex(first));
    const bool defaultTemplate =
        first->model() != nullptr && nbx::NBXModel::defaultDomain(first->model(), nbx::meta_type::index) == first;
    for (int id : {kTemplateLink, kTemplate})
        if (QWidget* w = control(id)) w->setEnabled(!defaultTemplate);
    showControl(control(kUnique), true, allowed(kUniqueProp));
    const bool oracle = nbx::NBXDatabaseOracle::isOracleDatabase(db);
    showControl(control(kBitmap), oracle, true);
    const bool clusters = nbx::NBXDatabase::supportsIndexClusterOption(db) && allowed(kClusteredProp);
    showControl(control(kClustered), clusters, true);
    showControl(control(kColumnstore), allowed(kColumnstoreProp), true);
    showControl(control(kSpatial), allowed(kSpatialProp), true);
    // Tessellation takes the one member's spatial datatype.
    const QString datatype = QString::fromStdString(NBXIndexEdits::soleMemberDatatype(first)).toLower();
    const bool geometry = datatype == "geometry", geography = datatype == "geography";
    const bool tessellation = (geometry || geography) && allowed(kTessellationProp);
    showControl(control(kTessellationGroup), tessellation, true);
    for (std::size_t i = 0; i < kTessellationRadios.size(); ++i)
        showControl(control(kTessellationRadios[i]), tessellation && (i < 2 ? geometry : geography), true);
    for (const auto& [label, edit, property] :
         {std::tuple{kBoundingBoxLabel, kBoundingBox, kBoundingBoxProp}, std::tuple{kGridsLabel, kGrids, kGridsProp},
          std::tuple{kCellsLabel, kCells, kCellsProp}}) {
        const bool shown = allowed(property);
        showControl(control(label), shown, true);
        showControl(control(edit), shown, true);
    }
    if (nbx::NBXDatabaseMySQL::isMySQLDatabase(db)) {
        const int engine = NBXIndexEdits::mySqlEngineOfTable(first);
        for (const TypeRadio& radio : kTypeRadios)
            if (QWidget* w = control(radio.control)) w->setEnabled(isIndex ? engineTakes(radio.control, engine) : true);
    }
}

// --- edits ---------------------------------------------------------------------------

bool CPPIndexGeneral::applyControl(int controlId) {
    if (controlId == kFilter) return applyFilter();
    if (usesPropVis()) return CnubixPropPage::applyControl(controlId);
    for (const OptionBox& box : kOptionBoxes)
        if (box.control == controlId) {
            auto* check = qobject_cast<QCheckBox*>(control(controlId));
            if (check == nullptr) return false;
            // A mixed box becomes checked on its click.
            const bool on = check->checkState() != Qt::Unchecked;
            return nbx::NBXObjects::setBoolProp(objects(), box.property, on, false, false);
        }
    switch (controlId) {
    case kBoundingBox: return applyTextOrDelete(kBoundingBox, kBoundingBoxProp);
    case kGrids: return applyTextOrDelete(kGrids, kGridsProp);
    case kCells: return applyCellsPerObject();
    default: return CnubixPropPage::applyControl(controlId);
    }
}

bool CPPIndexGeneral::applyStorageType(int controlId) {
    for (const TypeRadio& radio : kTypeRadios)
        if (radio.control == controlId) {
            const bool done = nbx::NBXObjects::changeProp(objects(), kStorageTypeProp, opf::int_property(radio.value));
            if (!done) refresh(kStorageTypeProp);
            return done;
        }
    return false;
}

bool CPPIndexGeneral::applyTessellation(int controlId) {
    for (std::size_t i = 0; i < kTessellationRadios.size(); ++i)
        if (kTessellationRadios[i] == controlId) {
            const bool done = nbx::NBXObjects::changeProp(objects(), kTessellationProp,
                                                          opf::string_property(kTessellationCaptions[i]));
            if (!done) refresh(kTessellationProp);
            return done;
        }
    return false;
}

bool CPPIndexGeneral::applyTextOrDelete(int controlId, std::uint32_t propertyId) {
    const QString text = textOf(control(controlId));
    if (text == multipleText) return true;
    if (text.isEmpty())
        return !nbx::NBXObjects::hasLocalProperty(objects(), propertyId) ||
               nbx::NBXObjects::deleteProp(objects(), propertyId);
    return nbx::NBXObjects::changeProp(objects(), propertyId, opf::string_property(text.toStdString()));
}

bool CPPIndexGeneral::applyCellsPerObject() {
    const QString text = textOf(control(kCells));
    if (text == multipleText) return true;
    if (text.isEmpty())
        return !nbx::NBXObjects::hasLocalProperty(objects(), kCellsProp) ||
               nbx::NBXObjects::deleteProp(objects(), kCellsProp);
    std::string typed = text.toStdString();
    return nbx::NBXObjects::setNumericPropFromString(objects(), kCellsProp, typed, false, kMaxCells, 0, nullptr, 0, 0,
                                                     nullptr);
}

bool CPPIndexGeneral::applyFilter() {
    setEditing(false);
    opf::object* index = firstObject();
    if (isRefreshing() || index == nullptr || index->model() == nullptr) return false;
    const std::string text = textOf(control(kFilter)).toStdString();
    const bool hasExpression = NBXIndexEdits::expression(index) != nullptr;
    if (text.empty() && !hasExpression) return true;
    if (!text.empty() && text == NBXIndexEdits::expressionText(index)) return true;
    // The bound page names its change after the property, the others as the filter.
    const std::string what = usesPropVis() ? "Where Filter Expression" : "Filter Expression";
    const QPointer<CPPIndexGeneral> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(index->model(), (text.empty() ? "Remove " : "Change ") + what);
        done = text.empty() ? NBXIndexEdits::deleteExpression(index) : NBXIndexEdits::setExpressionText(index, text);
        done = done && transaction.commit();
    }
    if (alive.isNull()) return done;
    watchFilter();
    if (!done) refresh(kSqlDdlProp);  // the stored filter shows again
    return done;
}

}  // namespace qm::pages::indexes
