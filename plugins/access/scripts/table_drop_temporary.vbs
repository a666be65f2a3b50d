' Table, Drop Temporary Script: the temporary copy of a rebuilt table goes
' once its rows are back.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP TABLE " & AccTempTableName(Obj, Options, Context) & Delim(Options)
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
