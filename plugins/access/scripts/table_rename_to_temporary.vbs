' Table, Rename To Temporary Script: the database renames no table by a
' statement, so the rows are first copied into the temporary table by
' SELECT ... INTO; then the table's named relations, keys and checks go
' with the table itself, whose name the new table takes.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Former
    Former = AccOriginalName(Obj, Options, Context)
    If GlobalNamespaceOption(Options, "Generate Headers") Then Document.Write "--" & vbCrLf & "-- COPY TO TEMPORARY TABLE: " & CommentText(Obj.Name) & vbCrLf & "--" & vbCrLf
    Document.Write "SELECT * INTO " & AccTempTableName(Obj, Options, Context) & " FROM " & Former & Delim(Options)
    Document.Write "DROP TABLE " & Former & Delim(Options)
End Sub

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object's name before the change, after its schema of then.
Function AccOriginalName(Obj, Options, Context)
    Dim Schema
    AccOriginalName = AccIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then AccOriginalName = AccIdent(Schema, Options, Context) & "." & AccOriginalName
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to 256 characters ending in the table's id.
Function AccTempName(Table)
    AccTempName = "QM_TEMP_" & Table.Name
    If Len(AccTempName) > 256 Then AccTempName = Left(AccTempName, 247) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema.
Function AccTempTableName(Table, Options, Context)
    Dim Schema
    AccTempTableName = AccIdent(AccTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then AccTempTableName = AccIdent(Schema, Options, Context) & "." & AccTempTableName
End Function
