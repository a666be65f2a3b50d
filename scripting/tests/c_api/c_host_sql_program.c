/*
 * A host written in C that reads a model's SQL as an outside program would:
 * it opens the model file through the C entry points and prints, for the
 * condition of each check constraint of each table, the text with every
 * column reference qualified by its table's schema ("SQL DDL Evaluated with
 * Owners"), which the model can only give by parsing the text with the
 * parser of its database kind.
 *
 *   tpx_c_host_sql <model file>
 *
 * Exit status 0 when the model opened; 1 otherwise.
 */

#include <stdio.h>
#include <stdlib.h>

#include "tpx/c_entry_points.h"

/* The text of the object's property value, or NULL; the caller frees it. */
static char* property_text(QM_ScriptObject** object, const char* property) {
    QM_ScriptObject* value = NULL;
    char* text = NULL;
    size_t length;
    if (!QM_ObjectProperty(object, property, &value) || value == NULL) return NULL;
    length = QM_PropertyValue_StringLen(&value);
    text = malloc(length + 1);
    if (text != NULL && QM_PropertyValue_AsString(&value, text, length + 1) != length + 1) text[0] = '\0';
    (void)QM_PropertyValue_Close(&value);
    return text;
}

/* Calls `each` for every child of the type, in order. */
static void for_children(QM_ScriptObject** object, const char* type, void (*each)(QM_ScriptObject**)) {
    QM_ScriptObject* children = NULL;
    int i, count;
    if (!QM_ObjectChildren(object, type, &children) || children == NULL) return;
    count = QM_ObjectCollectionCount(&children);
    for (i = 0; i < count; ++i) {
        QM_ScriptObject* child = NULL;
        if (!QM_ObjectCollectionItem(&children, i, &child) || child == NULL) continue;
        each(&child);
        (void)QM_ObjectRelease(&child);
    }
    (void)QM_ObjectCollectionRelease(&children);
}

static void print_condition(QM_ScriptObject** expression) {
    char* text = property_text(expression, "SQL DDL Evaluated with Owners");
    printf("%s\n", text != NULL ? text : "(none)");
    free(text);
}

static void print_check(QM_ScriptObject** check) { for_children(check, "Table Based Expression", print_condition); }

static void print_table(QM_ScriptObject** table) { for_children(table, "Check Constraint", print_check); }

int main(int argc, char** argv) {
    QM_ScriptObject* framework = NULL;
    QM_ScriptObject* model = NULL;
    QM_ScriptObject* root = NULL;
    if (argc != 2) {
        fprintf(stderr, "usage: tpx_c_host_sql <model file>\n");
        return 2;
    }
    if (!QM_Framework_New(&framework) || !QM_Framework_Initialize() ||
        !QM_Framework_LoadModel(&framework, argv[1], &model) || model == NULL || !QM_ModelAsObject(&model, &root))
        return 1;
    for_children(&root, "Table", print_table);
    (void)QM_ObjectRelease(&root);
    (void)QM_Model_Close(&model);
    (void)QM_Framework_Close(&framework);
    return 0;
}
