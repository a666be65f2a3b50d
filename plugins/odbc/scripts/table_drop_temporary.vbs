' Table, Drop Temporary Script: the temporary copy of a rebuilt table goes
' once its rows are back.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write OdbcHeader("DROP TEMPORARY TABLE", OdbcTempName(Obj), Options)
    Document.Write "DROP TABLE " & OdbcTempTableName(Obj, Options, Context) & " CASCADE" & Delim(Options)
End Sub

' The name in double quotes, a quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function OdbcIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        OdbcIdent = """" & Replace(Name, """", """""") & """"
    Else
        OdbcIdent = Name
    End If
End Function

' Three header lines when headers are generated.
Function OdbcHeader(Label, Name, Options)
    OdbcHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then OdbcHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to 256 characters ending in the table's id.
Function OdbcTempName(Table)
    OdbcTempName = "QM_TEMP_" & Table.Name
    If Len(OdbcTempName) > 256 Then OdbcTempName = Left(OdbcTempName, 247) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema.
Function OdbcTempTableName(Table, Options, Context)
    Dim Schema
    OdbcTempTableName = OdbcIdent(OdbcTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then OdbcTempTableName = OdbcIdent(Schema, Options, Context) & "." & OdbcTempTableName
End Function
