/*
 * A host written in C that uses the engine's C entry points as an outside
 * program would: it creates a model, adds a table inside a transaction,
 * reads the table's name, properties and type back, saves the model, reads
 * its bytes into a second model, opens the saved file, changes and saves
 * it again, derives a model of another database type from the file, and
 * releases everything it was handed.
 *
 *   tpx_c_host <scratch folder>
 *
 * Exit status 0 when every check held; each failed check is printed.
 */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tpx/c_entry_points.h"

static int failures = 0;

#define CHECK(condition)                                                                  \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                                   \
        }                                                                                 \
    } while (0)

/* The object's name, as a program sizes its buffer: the length call, then
   the copy into a buffer one byte longer. The caller frees it. */
static char* object_name(QM_ScriptObject** object) {
    size_t length = QM_ObjectNameLen(object);
    char* name = malloc(length + 1);
    if (name == NULL) return NULL;
    if (QM_ObjectName(object, name, length + 1) != length + 1) {
        free(name);
        return NULL;
    }
    return name;
}

/* The text of the object's property value; the caller frees it. */
static char* property_text(QM_ScriptObject** object, const char* property) {
    QM_ScriptObject* value = NULL;
    char* text = NULL;
    size_t length;
    if (!QM_ObjectProperty(object, property, &value) || value == NULL) return NULL;
    length = QM_PropertyValue_StringLen(&value);
    text = malloc(length + 1);
    if (text != NULL && QM_PropertyValue_AsString(&value, text, length + 1) != length + 1) {
        free(text);
        text = NULL;
    }
    CHECK(QM_PropertyValue_Close(&value));
    CHECK(value == NULL);
    return text;
}

/* How many children of the type the object has, and the first one. */
static int children_of_type(QM_ScriptObject** object, const char* type, QM_ScriptObject** first) {
    QM_ScriptObject* children = NULL;
    int count = 0;
    *first = NULL;
    CHECK(QM_ObjectChildren(object, type, &children));
    if (children == NULL) return 0;
    count = QM_ObjectCollectionCount(&children);
    if (count > 0) CHECK(QM_ObjectCollectionItem(&children, 0, first));
    {
        QM_ScriptObject* beyond = NULL;
        CHECK(!QM_ObjectCollectionItem(&children, count, &beyond));
        CHECK(beyond == NULL);
    }
    CHECK(QM_ObjectCollectionRelease(&children));
    return count;
}

/* The first table of the model and its name; the caller releases and frees. */
static char* first_table_name(QM_ScriptObject** model, int* tables, int* columns) {
    QM_ScriptObject* root = NULL;
    QM_ScriptObject* table = NULL;
    QM_ScriptObject* column = NULL;
    char* name = NULL;
    *tables = 0;
    *columns = 0;
    if (!QM_ModelAsObject(model, &root)) return NULL;
    *tables = children_of_type(&root, "Table", &table);
    if (table != NULL) {
        name = object_name(&table);
        *columns = children_of_type(&table, "Column", &column);
        if (column != NULL) CHECK(QM_ObjectRelease(&column));
        CHECK(QM_ObjectRelease(&table));
    }
    CHECK(QM_ObjectRelease(&root));
    return name;
}

static void check_meta_model(QM_ScriptObject** model) {
    QM_ScriptObject* meta = NULL;
    QM_ScriptObject* table_type = NULL;
    QM_ScriptObject* name_property = NULL;
    QM_ScriptObject* properties = NULL;
    QM_ScriptObject* first_property = NULL;
    char name[64];

    CHECK(QM_Model_MetaModel(model, &meta));
    CHECK(QM_MetaModel_MetaObject(&meta, "Table", &table_type));
    CHECK(QM_MetaObject_Type(&table_type) > 0);
    CHECK(QM_MetaObject_Name(&table_type, name, sizeof name) == strlen("Table") + 1);
    CHECK(strcmp(name, "Table") == 0);
    CHECK(QM_MetaObject_MetaProperty(&table_type, "Name", &name_property));
    CHECK(QM_MetaProperty_Type(&name_property) == 1);
    CHECK(QM_MetaObject_MetaProperties(&table_type, &properties));
    CHECK(QM_MetaPropertyCollection_Count(&properties) > 1);
    CHECK(QM_MetaPropertyCollection_Item(&properties, 0, &first_property));
    CHECK(QM_MetaProperty_Name(&first_property, name, sizeof name) > 1);

    CHECK(QM_MetaObject_Release(&first_property));
    CHECK(QM_MetaPropertyCollection_Release(&properties));
    CHECK(QM_MetaObject_Release(&name_property));
    CHECK(QM_MetaObject_Release(&table_type));
    CHECK(QM_MetaModel_Close(&meta));
    CHECK(meta == NULL);
}

int main(int argc, char** argv) {
    QM_ScriptObject* framework = NULL;
    QM_ScriptObject* model = NULL;
    QM_ScriptObject* root = NULL;
    QM_ScriptObject* table = NULL;
    QM_ScriptObject* copy = NULL;
    QM_ScriptObject* loaded = NULL;
    QM_ScriptObject* missing = NULL;
    QM_ScriptObject* derived = NULL;
    char saved[4096];
    char resaved[4096];
    char* name = NULL;
    char* text = NULL;
    char small[4];
    size_t length;
    int tables = 0;
    int columns = 0;

    if (argc != 2) {
        fprintf(stderr, "usage: tpx_c_host <scratch folder>\n");
        return 2;
    }
    snprintf(saved, sizeof saved, "%s/c-host.nbx", argv[1]);
    snprintf(resaved, sizeof resaved, "%s/c-host-changed.nbx", argv[1]);

    CHECK(QM_Framework_New(&framework));
    CHECK(framework != NULL);
    CHECK(QM_Framework_Initialize());

    /* A new model with one table. */
    CHECK(QM_Framework_CreateModel(&framework, "PostgreSQL 9.6", NULL, &model));
    CHECK(model != NULL);
    CHECK(QM_ModelAsObject(&model, &root));
    CHECK(QM_Model_BeginTransaction(&model, "Add a table"));
    CHECK(QM_Framework_CreateObject(&framework, "Table", &root, &table));
    CHECK(QM_Model_EndTransaction(&model));
    CHECK(!QM_Model_EndTransaction(&model));

    /* Its name, through the object and through its property. */
    name = object_name(&table);
    CHECK(name != NULL && name[0] != '\0');
    text = property_text(&table, "Name");
    CHECK(text != NULL && name != NULL && strcmp(text, name) == 0);
    free(text);
    /* A buffer too small is left alone; the answer says what it needs. */
    memset(small, 'x', sizeof small);
    length = QM_ObjectNameLen(&table);
    CHECK(QM_ObjectName(&table, small, sizeof small) == length + 1);
    CHECK(length + 1 <= sizeof small || memcmp(small, "xxxx", sizeof small) == 0);
    /* The create statement of a table of this database. */
    length = QM_Object_CreateStatementLen(&table);
    if (length > 0) {
        char* statement = malloc(length + 1);
        CHECK(statement != NULL && QM_Object_CreateStatement(&table, statement, length + 1) == length + 1);
        free(statement);
    }
    check_meta_model(&model);

    /* Saved, then its bytes read into a second model. */
    CHECK(QM_Model_Save(&model, saved));
    length = QM_Model_Data_Len(&model);
    CHECK(length > 0);
    CHECK(QM_Model_Data_Len(&model) == length);
    {
        char* data = malloc(length);
        CHECK(data != NULL && QM_Model_Data(&model, data, length) == length);
        if (data != NULL) CHECK(QM_Framework_LoadModelFromData(&framework, data, length, &copy));
        free(data);
    }
    text = first_table_name(&copy, &tables, &columns);
    CHECK(tables == 1);
    CHECK(text != NULL && name != NULL && strcmp(text, name) == 0);
    free(text);

    /* The saved file opens; a column added to it is saved and read back. */
    CHECK(QM_Framework_LoadModel(&framework, saved, &loaded));
    text = first_table_name(&loaded, &tables, &columns);
    CHECK(tables == 1 && columns == 0);
    CHECK(text != NULL && name != NULL && strcmp(text, name) == 0);
    free(text);
    {
        QM_ScriptObject* loaded_root = NULL;
        QM_ScriptObject* loaded_table = NULL;
        QM_ScriptObject* column = NULL;
        CHECK(QM_ModelAsObject(&loaded, &loaded_root));
        CHECK(children_of_type(&loaded_root, "Table", &loaded_table) == 1);
        length = QM_ObjectXMLLen(&loaded_table);
        CHECK(length > 0);
        text = malloc(length + 1);
        CHECK(text != NULL && QM_ObjectXMLVal(&loaded_table, text, length + 1) == length + 1);
        CHECK(text != NULL && strncmp(text, "<object id=", 11) == 0);
        free(text);
        CHECK(QM_Model_BeginTransaction(&loaded, "Add a column"));
        CHECK(QM_Framework_CreateObject(&framework, "Column", &loaded_table, &column));
        CHECK(QM_Model_EndTransaction(&loaded));
        CHECK(QM_ObjectRelease(&column));
        CHECK(QM_ObjectRelease(&loaded_table));
        CHECK(QM_ObjectRelease(&loaded_root));
    }
    CHECK(QM_Framework_SaveModel(&framework, resaved, &loaded));
    CHECK(QM_Model_Close(&loaded));
    CHECK(loaded == NULL);
    CHECK(QM_Framework_LoadModel(&framework, resaved, &loaded));
    free(first_table_name(&loaded, &tables, &columns));
    CHECK(tables == 1 && columns == 1);

    /* A model of another database type derived from the saved file: it
       holds the file's table, the database it was made for, and the Model
       Source that records the file it came from. */
    CHECK(QM_Framework_CreateModel(&framework, "MySQL 8.0", saved, &derived));
    CHECK(derived != NULL);
    text = first_table_name(&derived, &tables, &columns);
    CHECK(tables == 1);
    CHECK(text != NULL && name != NULL && strcmp(text, name) == 0);
    free(text);
    {
        QM_ScriptObject* derived_root = NULL;
        QM_ScriptObject* child = NULL;
        CHECK(QM_ModelAsObject(&derived, &derived_root));
        CHECK(children_of_type(&derived_root, "MySQL 8.0", &child) == 1);
        if (child != NULL) CHECK(QM_ObjectRelease(&child));
        CHECK(children_of_type(&derived_root, "PostgreSQL 9.6", &child) == 0);
        CHECK(children_of_type(&derived_root, "Model Source", &child) == 1);
        if (child != NULL) {
            text = property_text(&child, "File Location");
            CHECK(text != NULL && strcmp(text, saved) == 0);
            free(text);
            CHECK(QM_ObjectRelease(&child));
        }
        CHECK(QM_ObjectRelease(&derived_root));
    }

    /* A file that is not there opens nothing, nor derives a model. */
    snprintf(resaved, sizeof resaved, "%s/missing.nbx", argv[1]);
    CHECK(!QM_Framework_LoadModel(&framework, resaved, &missing));
    CHECK(missing == NULL);
    CHECK(!QM_Framework_CreateModel(&framework, "MySQL 8.0", resaved, &missing));
    CHECK(missing == NULL);

    free(name);
    CHECK(QM_ObjectRelease(&table));
    CHECK(QM_ObjectRelease(&root));
    CHECK(QM_Model_Close(&loaded));
    CHECK(QM_Model_Close(&derived));
    CHECK(QM_Model_Close(&copy));
    CHECK(QM_Model_Close(&model));
    CHECK(!QM_Model_Close(&model));
    CHECK(QM_Framework_Close(&framework));
    CHECK(framework == NULL);
    if (failures == 0) printf("all checks held\n");
    return failures == 0 ? 0 : 1;
}
