' Relation and View Relation, Alter Script: a new delete rule drops the
' foreign key and adds it again; a rename and each changed state are
' statements of their own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Head
    Head = OraAlterOwner(Obj, Options, Context)
    If Head = "" Then Exit Sub
    If OraChanged(Obj, "Delete Rule") Then
        Document.Write "-- DELETE RULE CHANGED: RE-CREATE FOREIGN KEY: " & CommentText(Obj.Name) & vbCrLf
        Document.Write Head & " DROP CONSTRAINT " & OraIdent(OriginalObjectName(Obj), Options, Context) & " CASCADE" & Delim(Options)
        Document.Write Obj.CreateStatement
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
