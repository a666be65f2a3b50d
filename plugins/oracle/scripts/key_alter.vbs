' Key Constraint, Alter Script: a change of its columns or kind drops the
' key as it was and adds it as it is, with the foreign keys that use it; a
' rename and each changed state are statements of their own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Head, Other, Referrer, ParentKey
    Head = OraAlterOwner(Obj, Options, Context)
    If Head = "" Then Exit Sub
    If OraChanged(Obj, "Columns") Or OraChanged(Obj, "Type") Then
        ' The foreign keys that use the key go with it (CASCADE) and come
        ' back after it.
        Document.Write Head & OraKeyDropClause(Obj, True, Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
        For Each Other In Obj.Model.AsObject.Children("Table")
            For Each Referrer In Other.Children("Relation")
                Set ParentKey = OraRef(Referrer, "Parent Key")
                If Not ParentKey Is Nothing Then
                    If ParentKey.Id = Obj.Id Then Document.Write Referrer.CreateStatement
                End If
            Next
        Next
        Exit Sub
    End If
    If OraChanged(Obj, "Name") Then Document.Write Head & " RENAME CONSTRAINT " & OraIdent(OriginalObjectName(Obj), Options, Context) & " TO " & OraIdent(Obj.Name, Options, Context) & Delim(Options)
    Document.Write OraStateChanges(Obj, Head, Options, Context)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function OraChanged(Obj, PropName)
    Dim Props, Prop
    OraChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OraChanged = True
            Exit Function
        End If
    Next
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function

' ALTER TABLE or ALTER VIEW or ALTER MATERIALIZED VIEW and the name of the
' table or view the object belongs to.
Function OraAlterOwner(Obj, Options, Context)
    Dim Table
    Set Table = TableOwner(Obj)
    OraAlterOwner = ""
    If Table Is Nothing Then Exit Function
    Select Case Table.TypeName
        Case "View"
            OraAlterOwner = "ALTER VIEW "
        Case "Materialized View"
            OraAlterOwner = "ALTER MATERIALIZED VIEW "
        Case Else
            OraAlterOwner = "ALTER TABLE "
    End Select
    OraAlterOwner = OraAlterOwner & OraName(Table, Options, Context)
End Function

' " DROP PRIMARY KEY" or " DROP UNIQUE (<columns>)" with CASCADE DROP INDEX,
' for the key as it was before the change when Before is true.
Function OraKeyDropClause(Key, Before, Options, Context)
    Dim Primary, Columns, Item, Column, Source
    Primary = (Key.Property("Type").AsInteger = 1)
    If Before And Key.HasOriginalProperty("Type") Then Primary = (Key.OriginalProperty("Type").AsInteger = 1)
    If Primary Then
        OraKeyDropClause = " DROP PRIMARY KEY CASCADE DROP INDEX"
        Exit Function
    End If
    Set Source = Key.Property("Columns")
    If Before And Key.HasOriginalProperty("Columns") Then Set Source = Key.OriginalProperty("Columns")
    Columns = ""
    For Each Item In Source.AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If Columns <> "" Then Columns = Columns & ", "
            Columns = Columns & OraIdent(Column.Name, Options, Context)
        End If
    Next
    OraKeyDropClause = " DROP UNIQUE (" & Columns & ") CASCADE DROP INDEX"
End Function

' One MODIFY CONSTRAINT statement for each changed state of a constraint.
Function OraStateChanges(Obj, Head, Options, Context)
    Dim Item, Words, Word
    OraStateChanges = ""
    ' Each state: its property, the words for true and false, and the word
    ' for a state the constraint no longer sets (the database's default).
    For Each Item In Array("Deferrable|DEFERRABLE|NOT DEFERRABLE|NOT DEFERRABLE", "Deferred|INITIALLY DEFERRED|INITIALLY IMMEDIATE|INITIALLY IMMEDIATE", "Enable|ENABLE|DISABLE|ENABLE", "Validate|VALIDATE|NOVALIDATE|VALIDATE", "Rely|RELY|NORELY|NORELY")
        Words = Split(Item, "|")
        If OraChanged(Obj, Words(0)) Then
            Word = OraFlag(Obj, Words(0), Words(1), Words(2))
            If Word = "" Then Word = Words(3)
            OraStateChanges = OraStateChanges & Head & " MODIFY CONSTRAINT " & OraIdent(Obj.Name, Options, Context) & " " & Word & Delim(Options)
        End If
    Next
End Function
