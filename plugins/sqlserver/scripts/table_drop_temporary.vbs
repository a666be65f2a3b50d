' Table, Drop Temporary Script: the temporary copy of a rebuilt table goes
' once its rows are back.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write SqsHeader("---", "DROP TEMPORARY TABLE", SqsTempName(Obj), Options)
    Document.Write "DROP TABLE " & SqsTempTableName(Obj, Options, Context) & Delim(Options)
End Sub

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 128 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function SqsTempName(Table)
    SqsTempName = "QM_TEMP_" & Table.Name
    If Len(SqsTempName) > 128 Then SqsTempName = Left(SqsTempName, 119) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema, quoted as names are.
Function SqsTempTableName(Table, Options, Context)
    Dim Schema
    SqsTempTableName = SqsIdent(SqsTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then SqsTempTableName = SqsIdent(Schema, Options, Context) & "." & SqsTempTableName
End Function
