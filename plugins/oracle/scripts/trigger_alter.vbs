' Trigger, Alter Script: a trigger whose timing, event, level, body or
' columns changed is dropped and created again; a rename is ALTER TRIGGER
' ... RENAME TO (a trigger's name takes no ON clause). Oracle keeps no
' comment on a trigger: a changed comment is only noted.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Item, Recreate
    Recreate = False
    For Each Item In Array("Trigger Type", "Triggering Event", "Trigger Level", "Called Function", "Trigger Body Text", "Update Columns", "Referencing Old As", "Referencing New As")
        If OraChanged(Obj, Item) Then Recreate = True
    Next
    If Recreate Then
        Document.Write "DROP TRIGGER " & OraOriginalName(Obj, Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If OraChanged(Obj, "Name") Then Document.Write "ALTER TRIGGER " & OraOriginalName(Obj, Options, Context) & " RENAME TO " & OraIdent(Obj.Name, Options, Context) & Delim(Options)
    If OraChanged(Obj, "Comment") And GlobalNamespaceOption(Options, "Generate Comments") Then Document.Write OraNotAltered("Oracle keeps no comment on trigger " & Obj.Name)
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

' The object's name before the change, after its schema of then.
Function OraOriginalName(Obj, Options, Context)
    Dim Schema
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    OraOriginalName = OraSchemaPrefix(Schema, Options, Context) & OraIdent(OriginalObjectName(Obj), Options, Context)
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

' A comment line that names a change the script does not carry out, for the
' run to report.
Function OraNotAltered(Reason)
    OraNotAltered = "-- NOT ALTERED: " & CommentText(Reason) & vbCrLf
End Function
