#ifndef TPX_C_ENTRY_POINTS_H
#define TPX_C_ENTRY_POINTS_H
/*
 * The script object model for programs written in C: the same framework,
 * models, objects, properties, meta model and collections that scripts
 * automate, reached through plain functions of the engine library.
 *
 * Handles. A program keeps each object it is handed in a variable of type
 * `QM_ScriptObject*`; a handle is the address of such a variable, and every
 * entry point takes one first. An entry point that answers an object writes
 * it to an out variable (null when there is none); the program then owns one
 * reference to it and gives it back with one of the release entry points,
 * which also set the variable to null. A null handle, or a handle whose
 * variable is null, answers false, 0 or nothing.
 *
 * Texts are UTF-8. An entry point that copies a text takes the caller's
 * buffer and its size in bytes, never writes past it and answers the size
 * the whole text needs with its terminating NUL: the text is copied only
 * when it fits whole (answer <= size); 0 means there is no text to copy. The
 * companion entry points ending in "Len" answer a text's length without the
 * NUL. Collections count their items from 0 here.
 *
 * Every call runs on the thread that initialised the framework; nothing
 * here is guarded against concurrent callers.
 */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QM_ScriptObject QM_ScriptObject;

/* --- The framework --------------------------------------------------------------- */

/* A new script framework object into `out` (null when none can be made); true. */
bool QM_Framework_New(QM_ScriptObject** out);
/* Builds the meta model (once per process) and turns the framework log on.
   Database plug-ins are then loaded from QM_PLUGIN_DIR when it is set, else
   from the folder of this library, unless the host process named a folder. */
bool QM_Framework_Initialize(void);
/* The model in the file at `path`, or null; true when loaded. */
bool QM_Framework_LoadModel(QM_ScriptObject** framework, const char* path, QM_ScriptObject** out);
/* A model read from the bytes of a binary model file; true when read. */
bool QM_Framework_LoadModelFromData(QM_ScriptObject** framework, const char* data, size_t length,
                                    QM_ScriptObject** out);
/* Keeps a value of the host's in the framework object; nothing reads it. */
bool QM_Framework_SetFunction(QM_ScriptObject** framework, uintptr_t value);
/* Releases the framework object and turns the framework log off. */
bool QM_Framework_Close(QM_ScriptObject** framework);
/* A new object of the child type named `typeName` (or with the type id)
   under the owner; the owner's model must be inside a transaction. */
bool QM_Framework_CreateObject(QM_ScriptObject** framework, const char* typeName, QM_ScriptObject** owner,
                               QM_ScriptObject** out);
bool QM_Framework_CreateObjectById(QM_ScriptObject** framework, int32_t typeId, QM_ScriptObject** owner,
                                   QM_ScriptObject** out);
/* A new empty value of the property of the meta type (application meta model). */
bool QM_Framework_CreatePropertyValue(QM_ScriptObject** framework, const char* typeName, const char* propertyName,
                                      QM_ScriptObject** out);
bool QM_Framework_CreatePropertyValueById(QM_ScriptObject** framework, int32_t typeId, int32_t propertyId,
                                          QM_ScriptObject** out);
/* Saves the model in the file (the XML form for a name ending in ".xml"),
   atomically; false without a model, inside a transaction or on failure. */
bool QM_Framework_SaveModel(QM_ScriptObject** framework, const char* path, QM_ScriptObject** model);
/* The application meta model. */
bool QM_Framework_MetaModel(QM_ScriptObject** framework, QM_ScriptObject** out);
/* A new model of the database type named `databaseTypeName`; a model
   derived from the file `sourcePath` is not available (false). */
bool QM_Framework_CreateModel(QM_ScriptObject** framework, const char* databaseTypeName, const char* sourcePath,
                              QM_ScriptObject** out);

/* --- Models ------------------------------------------------------------------------ */

size_t QM_ModelNameLen(QM_ScriptObject** model);
size_t QM_ModelName(QM_ScriptObject** model, char* buffer, size_t size);
/* The model's root object; false when the model is not open. */
bool QM_ModelAsObject(QM_ScriptObject** model, QM_ScriptObject** out);
/* The model's own meta model (with its user-defined properties). */
bool QM_Model_MetaModel(QM_ScriptObject** model, QM_ScriptObject** out);
bool QM_Model_BeginTransaction(QM_ScriptObject** model, const char* name);
bool QM_Model_EndTransaction(QM_ScriptObject** model);
bool QM_Model_RollbackTransaction(QM_ScriptObject** model);
/* Saves the model in the file, atomically; false inside a transaction. */
bool QM_Model_Save(QM_ScriptObject** model, const char* path);
/* Serialises the model (binary form, no history) into the handle object and
   answers the number of bytes; QM_Model_Data copies them. */
size_t QM_Model_Data_Len(QM_ScriptObject** model);
size_t QM_Model_Data(QM_ScriptObject** model, char* buffer, size_t size);
/* Carries out on the model the transactions of an XML history record
   ("message_history_impl"); the answer of that replay. */
bool QM_Model_Apply_Transaction(QM_ScriptObject** model, const char* xmlText);
/* Closes the model when it is open and releases the handle's object. */
bool QM_Model_Close(QM_ScriptObject** model);

/* --- Meta model, meta objects, meta properties ------------------------------------- */

bool QM_MetaModel_MetaObjects(QM_ScriptObject** metaModel, QM_ScriptObject** out);
bool QM_MetaModel_MetaObjectById(QM_ScriptObject** metaModel, int32_t id, QM_ScriptObject** out);
bool QM_MetaModel_MetaObject(QM_ScriptObject** metaModel, const char* name, QM_ScriptObject** out);
int32_t QM_MetaObject_Type(QM_ScriptObject** metaObject);
size_t QM_MetaObject_Name(QM_ScriptObject** metaObject, char* buffer, size_t size);
bool QM_MetaObject_MetaObjects(QM_ScriptObject** metaObject, QM_ScriptObject** out);
bool QM_MetaObject_MetaProperties(QM_ScriptObject** metaObject, QM_ScriptObject** out);
bool QM_MetaObject_MetaObjectById(QM_ScriptObject** metaObject, int32_t id, QM_ScriptObject** out);
bool QM_MetaObject_MetaObject(QM_ScriptObject** metaObject, const char* name, QM_ScriptObject** out);
bool QM_MetaObject_MetaPropertyById(QM_ScriptObject** metaObject, int32_t id, QM_ScriptObject** out);
bool QM_MetaObject_MetaProperty(QM_ScriptObject** metaObject, const char* name, QM_ScriptObject** out);
int32_t QM_MetaProperty_Type(QM_ScriptObject** metaProperty);
size_t QM_MetaProperty_Name(QM_ScriptObject** metaProperty, char* buffer, size_t size);

/* --- Properties and values --------------------------------------------------------- */

/* The property id; 0 when the property has no value. */
int32_t QM_Property_Type(QM_ScriptObject** property);
size_t QM_Property_NameLen(QM_ScriptObject** property);
/* 0 (buffer untouched) when the property has no value. */
size_t QM_Property_Name(QM_ScriptObject** property, char* buffer, size_t size);
bool QM_Property_Value(QM_ScriptObject** property, QM_ScriptObject** out);
size_t QM_PropertyValue_StringLen(QM_ScriptObject** value);
size_t QM_PropertyValue_AsString(QM_ScriptObject** value, char* buffer, size_t size);

/* --- Collections (one operation each, under the name of each collection) ----------- */

int32_t QM_MetaObjectCollection_Count(QM_ScriptObject** collection);
int32_t QM_MetaPropertyCollection_Count(QM_ScriptObject** collection);
int32_t QM_ObjectCollectionCount(QM_ScriptObject** collection);
int32_t QM_PropertyCollection_Count(QM_ScriptObject** collection);
/* The item at `index`, counting from 0; false (out null) outside the collection. */
bool QM_MetaObjectCollection_Item(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out);
bool QM_MetaPropertyCollection_Item(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out);
bool QM_ObjectCollectionItem(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out);
bool QM_PropertyCollection_Item(QM_ScriptObject** collection, int32_t index, QM_ScriptObject** out);

/* --- Releasing what the program was handed ------------------------------------------ */

bool QM_MetaModel_Close(QM_ScriptObject** handle);
bool QM_MetaObject_Release(QM_ScriptObject** handle);
bool QM_MetaObjectCollection_Release(QM_ScriptObject** handle);
bool QM_MetaPropertyCollection_Release(QM_ScriptObject** handle);
bool QM_ObjectRelease(QM_ScriptObject** handle);
bool QM_ObjectCollectionRelease(QM_ScriptObject** handle);
bool QM_PropertyCollection_Close(QM_ScriptObject** handle);
bool QM_Property_Close(QM_ScriptObject** handle);
bool QM_PropertyValue_Close(QM_ScriptObject** handle);

/* --- Objects --------------------------------------------------------------------------- */

/* The object's name; 0 and nothing copied for a wrapper of no live object. */
size_t QM_ObjectNameLen(QM_ScriptObject** object);
size_t QM_ObjectName(QM_ScriptObject** object, char* buffer, size_t size);
/* The children of the type named (null out when there are none); true. */
bool QM_ObjectChildren(QM_ScriptObject** object, const char* childTypeName, QM_ScriptObject** out);
/* The value of the property named (null out when it has none); true. */
bool QM_ObjectProperty(QM_ScriptObject** object, const char* propertyName, QM_ScriptObject** out);
/* Runs the object's script property or database script of that name and
   keeps its text in the object: its length, 0 on failure.
   QM_ObjectEvaluateVal copies the kept text; 0 after a failure. */
size_t QM_ObjectEvaluateLen(QM_ScriptObject** object, const char* name);
size_t QM_ObjectEvaluateVal(QM_ScriptObject** object, char* buffer, size_t size);
/* The XML text of the object and its sub-tree, kept in the object: its
   length (when there is none now, that of the text kept before).
   QM_ObjectXMLVal copies the kept text. */
size_t QM_ObjectXMLLen(QM_ScriptObject** object);
size_t QM_ObjectXMLVal(QM_ScriptObject** object, char* buffer, size_t size);
/* Ties the object wrapper to its object's observer list until the wrapper
   is released; false without a live object or when tied already. */
bool QM_ObjectAddObserver(QM_ScriptObject** object);
/* The object's create statement: its length (0 on failure); the copy runs
   the statement again. */
size_t QM_Object_CreateStatementLen(QM_ScriptObject** object);
size_t QM_Object_CreateStatement(QM_ScriptObject** object, char* buffer, size_t size);

#ifdef __cplusplus
}
#endif

#endif
