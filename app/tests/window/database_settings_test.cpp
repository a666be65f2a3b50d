// The database settings written and read back through a fresh settings
// store (as the next start of the program reads them): the saved
// connections of a database kind, a model's default connection, the default
// kind of new models, the report folders and the find history. Passwords go
// to the keyring only, never into the settings file or a model file.

#include <QComboBox>
#include <QFile>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "results/find_history.h"
#include "settings/database_settings.h"
#include "settings/settings_store.h"
#include "support/in_memory_keyring.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

ConnectionEntry entry(const char* location, const char* user, const char* password, int port = -1) {
    ConnectionEntry e;
    e.location = location;
    e.userName = user;
    e.password = password;
    e.port = port;
    return e;
}

QStringList accounts(const std::vector<ConnectionEntry>& list) {
    QStringList names;
    for (const ConnectionEntry& e : list) names << e.location + ':' + e.userName + ':' + e.password;
    return names;
}

class DatabaseSettingsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        usePasswordVault(std::make_unique<InMemoryKeyring>(&keyring_, true));
    }
    void TearDown() override {
        usePasswordVault(nullptr);
        WindowTest::TearDown();
    }
    QString settingsFile() const { return settings().fileName(); }
    // What the next start reads: a new store over the same file.
    void freshStore() {
        settings().sync();
        const QString file = settingsFile();
        useSettingsStore(std::make_unique<SettingsStore>(file));
    }
    QByteArray settingsText() {
        settings().sync();
        QFile file(settingsFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    static constexpr std::uint32_t kKind = 62;
    QMap<QString, QString> keyring_;
};

TEST_F(DatabaseSettingsTest, SavedConnectionsComeBackNewestFirstWithTheirPasswordsFromTheKeyringOnly) {
    start();
    SavedConnections::add(kKind, entry("db1", "ann", "secret-ann", 5432));
    SavedConnections::add(kKind, entry("db2", "bob", "secret-bob"));
    SavedConnections::add(kKind, entry("db3", "cy", "secret-cy"));
    freshStore();
    const std::vector<ConnectionEntry> list = SavedConnections::load(kKind);
    EXPECT_EQ(accounts(list), (QStringList{"db3:cy:secret-cy", "db2:bob:secret-bob", "db1:ann:secret-ann"}));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].port, 5432);
    EXPECT_EQ(list[1].port, -1);
    const QByteArray text = settingsText();
    EXPECT_TRUE(text.contains("db3")) << text.toStdString();
    for (const char* password : {"secret-ann", "secret-bob", "secret-cy"})
        EXPECT_FALSE(text.contains(password)) << "a password in the settings file: " << text.toStdString();
    EXPECT_EQ(SavedConnections::defaultConnection(kKind, nullptr), list.front());

    // Without a keyring nothing is saved: the entries come back without passwords.
    usePasswordVault(std::make_unique<InMemoryKeyring>(&keyring_, false));
    EXPECT_EQ(accounts(SavedConnections::load(kKind)), (QStringList{"db3:cy:", "db2:bob:", "db1:ann:"}));
}

TEST_F(DatabaseSettingsTest, AConnectionAddedAgainMovesToTheFrontAndTheListKeepsNine) {
    start();
    struct AddCase {
        ConnectionEntry added;
        QStringList expected;
    };
    const std::vector<AddCase> cases{
        {entry("a", "u", "1"), {"a:u:1"}},
        {entry("b", "u", "2"), {"b:u:2", "a:u:1"}},
        {entry("c", "u", "3"), {"c:u:3", "b:u:2", "a:u:1"}},
        // Same location and user as the third, a new password: moved first.
        {entry("a", "u", "new"), {"a:u:new", "c:u:3", "b:u:2"}},
        // Equal to the newest: nothing changes.
        {entry("a", "u", "new"), {"a:u:new", "c:u:3", "b:u:2"}},
        // Another user at the same place is another connection.
        {entry("a", "v", "4"), {"a:v:4", "a:u:new", "c:u:3", "b:u:2"}},
    };
    for (const AddCase& c : cases) {
        SavedConnections::add(kKind, c.added);
        freshStore();
        EXPECT_EQ(accounts(SavedConnections::load(kKind)), c.expected) << c.added.location.toStdString();
    }
    for (int i = 0; i < 12; ++i) SavedConnections::add(kKind, entry("many", qPrintable(QString::number(i)), "p"));
    freshStore();
    const std::vector<ConnectionEntry> kept = SavedConnections::load(kKind);
    ASSERT_EQ(kept.size(), 9u);
    EXPECT_EQ(kept.front().userName, "11");
    EXPECT_EQ(kept.back().userName, "3");
    // Another kind keeps its own list.
    EXPECT_TRUE(SavedConnections::load(nbx::NBXDatabase::defaultType == kKind ? 35 : kKind + 1).empty());

    SavedConnections::clear(kKind);
    freshStore();
    EXPECT_TRUE(SavedConnections::load(kKind).empty());
    EXPECT_TRUE(keyring_.isEmpty()) << keyring_.keys().join(' ').toStdString();
    EXPECT_FALSE(settingsText().contains("many"));
}

TEST_F(DatabaseSettingsTest, TheModelsDefaultConnectionIsOneChangeAndItsPasswordStaysOutOfTheModelFile) {
    const QString path = examplePath("orders-postgresql.nbx");
    start({path});
    opf::model* model = currentModel();
    ASSERT_NE(model, nullptr);
    const std::uint32_t kind = nbx::NBXModel::databaseType(model);
    ASSERT_TRUE(SaveDefaultConnectionInfo(model, entry("orders.example", "clerk", "model-secret", 6543)));
    EXPECT_EQ(lastUndoName(), "Save Default Connection Info");
    ConnectionEntry read;
    std::uint32_t readKind = 0;
    ASSERT_TRUE(ReadDefaultConnectionInfo(model, read, readKind));
    EXPECT_EQ(readKind, kind);
    EXPECT_EQ(read, entry("orders.example", "clerk", "model-secret", 6543));
    EXPECT_FALSE(model->as_object()->has_property(1121)) << "the password is no property of the model";

    // The model's own default is offered for its kind; another kind gets its newest saved one.
    SavedConnections::add(kind, entry("saved", "someone", "p"));
    EXPECT_EQ(SavedConnections::defaultConnection(kind, model).location, "orders.example");
    const std::uint32_t other = kind == 62 ? 35 : 62;
    SavedConnections::add(other, entry("elsewhere", "x", "y"));
    EXPECT_EQ(SavedConnections::defaultConnection(other, model).location, "elsewhere");

    // An empty entry (port 0: none) takes the values away again.
    ConnectionEntry cleared;
    cleared.port = 0;
    ASSERT_TRUE(SaveDefaultConnectionInfo(model, cleared));
    EXPECT_FALSE(model->as_object()->has_property(1119));
    EXPECT_FALSE(model->as_object()->has_property(1123));
    ASSERT_TRUE(ReadDefaultConnectionInfo(model, read, readKind));
    EXPECT_EQ(read, cleared);

    ASSERT_TRUE(SaveDefaultConnectionInfo(model, entry("orders.example", "clerk", "model-secret", 6543)));
    ASSERT_TRUE(frame().commands().run(command::fileSave));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("orders.example"));
    EXPECT_FALSE(bytes.contains("model-secret"));
}

TEST_F(DatabaseSettingsTest, AnOlderFilesPasswordLeavesTheModelWhenTheDefaultIsSavedAgain) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* model = currentModel();
    model->begin_transaction("Old file");
    ASSERT_TRUE(model->as_object()->set_property(1121, opf::string_property(std::string("old-secret"))));
    model->end_transaction();
    ConnectionEntry read;
    std::uint32_t kind = 0;
    ASSERT_TRUE(ReadDefaultConnectionInfo(model, read, kind));
    EXPECT_EQ(read.password, "old-secret") << "what the file carried is still read";
    read.location = "host";
    ASSERT_TRUE(SaveDefaultConnectionInfo(model, read));
    EXPECT_FALSE(model->as_object()->has_property(1121));
    ASSERT_TRUE(ReadDefaultConnectionInfo(model, read, kind));
    EXPECT_EQ(read.password, "old-secret") << "now from the keyring";
}

TEST_F(DatabaseSettingsTest, TheDefaultKindOfNewModelsIsReadAtStartAndADamagedOneGivesTheLibrarysDefault) {
    struct KindCase {
        int stored;
        std::uint32_t expected;
    };
    for (const KindCase& c : {KindCase{35, 35}, KindCase{9999, nbx::NBXDatabase::defaultType},
                              KindCase{-3, nbx::NBXDatabase::defaultType}}) {
        settings().writeInt("Database", "DefaultType", c.stored);
        freshStore();
        start();
        EXPECT_EQ(nbx::NBXModel::m_defaultDatabaseType, c.expected) << c.stored;
        app_.reset();
    }
    setDefaultDatabaseType(4242);
    freshStore();
    EXPECT_EQ(settings().readInt("Database", "DefaultType"), static_cast<int>(nbx::NBXDatabase::defaultType));
}

TEST_F(DatabaseSettingsTest, ReportFoldersDefaultBesideTheProgramAndReadBackAsSet) {
    start();
    freshStore();
    const QString folder = reportFolder("Report Files");
    EXPECT_TRUE(folder.endsWith("/Report Files/")) << folder.toStdString();
    freshStore();
    EXPECT_EQ(settings().readString("Reporting", "Report Files", QString()), folder) << "the default is stored";
    setReportFolder("Report Output Dir", "/srv/reports");
    setReportingString("XSLT Shell", "xsltproc %1");
    freshStore();
    EXPECT_EQ(reportFolder("Report Output Dir"), "/srv/reports/");
    EXPECT_EQ(settings().readString("Reporting", "XSLT Shell"), "xsltproc %1");
}

ObjectFindCriteria findSearch(const QString& text) {
    ObjectFindCriteria search;
    search.findText = text;
    return search;
}

TEST_F(DatabaseSettingsTest, TheFindHistoryKeepsFourteenTextsNewestFirstAndTheNextStartOffersThem) {
    ASSERT_EQ(FindHistory::kLength, 14);
    for (int i = 0; i < 16; ++i) FindHistory::add(findSearch(QString("text %1").arg(i)));
    // A text of blanks is a search like any other; an existence search's text is empty.
    FindHistory::add(findSearch("   "));
    FindHistory::add(findSearch("text 5"));
    freshStore();
    const QStringList kept = FindHistory::texts();
    ASSERT_EQ(kept.size(), FindHistory::kLength);
    EXPECT_EQ(kept.first(), "text 5");
    EXPECT_EQ(kept.at(1), "   ");
    EXPECT_EQ(kept.at(2), "text 15");
    EXPECT_EQ(kept.count("text 5"), 1);
    EXPECT_FALSE(kept.contains("text 0"));
    EXPECT_FALSE(kept.contains("text 2"));
    EXPECT_TRUE(kept.contains("text 3"));
    start();
    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), FindHistory::kLength);
    EXPECT_EQ(box->currentText(), "text 5");
}


// Little-endian bytes of the history stream, built by hand as an older
// program wrote them.
QByteArray streamInts(std::initializer_list<std::uint32_t> values) {
    QByteArray out;
    for (std::uint32_t v : values)
        for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((v >> shift) & 0xff));
    return out;
}

QByteArray streamText(const QByteArray& text) { return streamInts({static_cast<std::uint32_t>(text.size())}) + text; }

TEST(FindHistoryStream, EachSearchReadsBackWithItsOwnOptionsAndOlderOrDamagedStreamsReadSafely) {
    ObjectFindCriteria presence;
    presence.propertyExists = true;
    presence.notInherited = true;
    presence.explicitlySet = true;
    presence.type = 9;
    presence.typeName = "Table";
    presence.propertyId = 44;
    presence.propertyName = "Comment";
    presence.holderPath = {120, 121};
    ObjectFindCriteria pattern;
    pattern.findText = QString::fromUtf8("^id$ \xc3\xa9");
    pattern.regularExpression = true;
    pattern.matchCase = true;
    pattern.activeDiagramOnly = true;
    const std::vector<ObjectFindCriteria> written = FindHistory::read(FindHistory::write({presence, pattern}));
    ASSERT_EQ(written.size(), 2u);
    const ObjectFindCriteria& p = written[0];
    EXPECT_TRUE(p.propertyExists && p.notInherited && p.explicitlySet);
    EXPECT_FALSE(p.inherited || p.notExplicitlySet || p.propertyDoesNotExist || p.matchCase);
    EXPECT_EQ(p.findText, QString());
    EXPECT_EQ(p.type, 9u);
    EXPECT_EQ(p.typeName, "Table");
    EXPECT_EQ(p.propertyId, 44u);
    EXPECT_EQ(p.propertyName, "Comment");
    EXPECT_EQ(p.holderPath, (std::vector<std::uint32_t>{120, 121}));
    const ObjectFindCriteria& r = written[1];
    EXPECT_EQ(r.findText, pattern.findText);
    EXPECT_TRUE(r.regularExpression && r.matchCase && r.activeDiagramOnly);
    EXPECT_FALSE(r.wholeWord || r.propertyExists);
    EXPECT_EQ(r.type, 0u) << "All Objects is stored as an empty type path";

    // A version-2 entry: existence, "&Not", four options, three texts, paths and property; no state bytes.
    const QByteArray entryV2 = QByteArray("\1\0\1\1\0\0", 6) + streamText("ID") + streamText("Column") +
                               streamText("Name") + streamInts({2, 1, 10, 1, 0});
    const QByteArray entryV1 = entryV2.mid(1);
    struct Case {
        const char* what;
        QByteArray stream;
        std::size_t entries;
        QString firstText;
        bool firstExists;
    };
    const Case cases[] = {
        {"empty stream", QByteArray(), 0, {}, false},
        {"version 2", streamInts({2, 2}) + entryV2 + entryV2, 2, "ID", true},
        {"version 1", streamInts({1, 1}) + entryV1, 1, "ID", false},
        {"unknown version", streamInts({4, 1}) + entryV2, 0, {}, false},
        {"negative count", streamInts({2, 0xffffffffu}) + entryV2, 0, {}, false},
        {"count past the bytes", streamInts({2, 1000}) + entryV2, 1, "ID", true},
        {"cut inside a text", streamInts({2, 1}) + entryV2.left(9), 1, QString(), true},
        {"text longer than the stream", streamInts({2, 1}) + QByteArray("\1\0\0\0\0\0", 6) +
                                            streamInts({0x7fffffffu}), 1, QString(), true},
        {"path count past the bytes", streamInts({2, 1}) + entryV2.left(6 + 6 + 10 + 8) + streamInts({0x40000000u}),
         1, "ID", true},
    };
    for (const Case& c : cases) {
        const std::vector<ObjectFindCriteria> read = FindHistory::read(c.stream);
        ASSERT_EQ(read.size(), c.entries) << c.what;
        if (read.empty()) continue;
        EXPECT_EQ(read[0].findText, c.firstText) << c.what;
        EXPECT_EQ(read[0].propertyExists, c.firstExists) << c.what;
        EXPECT_FALSE(read[0].explicitlySet || read[0].notExplicitlySet || read[0].inherited || read[0].notInherited)
            << c.what << ": older streams hold no state options";
    }
    const std::vector<ObjectFindCriteria> v2 = FindHistory::read(cases[1].stream);
    EXPECT_TRUE(v2[0].matchCase && v2[0].wholeWord);
    EXPECT_EQ(v2[0].type, 10u);
    EXPECT_EQ(v2[0].typeName, "Column");
}

TEST_F(DatabaseSettingsTest, ASearchRepeatedWithOtherOptionsKeepsThoseOfItsOlderEntry) {
    ObjectFindCriteria first = findSearch("ID");
    first.matchCase = true;
    FindHistory::add(first);
    FindHistory::add(findSearch("NAME"));
    ObjectFindCriteria again = findSearch("ID");
    again.regularExpression = true;
    FindHistory::add(again);
    ObjectFindCriteria presence;
    presence.findText.clear();
    presence.propertyDoesNotExist = true;
    FindHistory::add(presence);
    FindHistory::add(findSearch(""));
    freshStore();
    const std::vector<ObjectFindCriteria> kept = FindHistory::entries();
    ASSERT_EQ(FindHistory::texts(), (QStringList{"", "ID", "NAME"}));
    EXPECT_TRUE(kept[0].propertyDoesNotExist) << "the newest entry with the same text stays as it is";
    EXPECT_TRUE(kept[1].matchCase);
    EXPECT_FALSE(kept[1].regularExpression) << "the moved entry keeps its own options";
    // A stored value past its limit is not read.
    settings().writeString("Find", "MRU", QString::fromLatin1(QByteArray(FindHistory::kMostStoredBytes + 1, 'A').toBase64()));
    EXPECT_TRUE(FindHistory::entries().empty());
}

}  // namespace
}  // namespace qm::shell::testing
