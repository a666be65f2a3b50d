' Column, Create Script: ALTER TABLE ... ADD COLUMN with the column's
' definition and its place: FIRST, or AFTER the column before it.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Definition, Previous, Sibling
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Definition = Obj.Evaluate("Details Script")
    If Definition = "" Then Exit Sub
    Set Previous = Nothing
    For Each Sibling In Table.Children("Column")
        If Sibling.Id = Obj.Id Then Exit For
        Set Previous = Sibling
    Next
    Document.Write MyHeader("--", "CREATE COLUMN", Obj.Name, Options)
    Document.Write "ALTER TABLE " & MyName(Table, Options, Context) & " ADD COLUMN " & Definition
    If Previous Is Nothing Then
        Document.Write " FIRST"
    Else
        Document.Write " AFTER " & MyIdent(Previous.Name, Options, Context)
    End If
    Document.Write Delim(Options)
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function
