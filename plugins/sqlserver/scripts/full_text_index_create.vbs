' Full Text Index, Create Script: CREATE FULLTEXT INDEX on its table's
' columns, with its key index, catalog and change tracking.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Member, Column, TypeColumn, Item, Members, Text, KeyIndex, Catalog
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Members = ""
    For Each Member In Obj.Children("Index Member")
        Item = ""
        Set Column = SqsRef(Member, "Column")
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then Item = SqsIdent(Column.Name, Options, Context)
        ElseIf GlobalNamespacePropText(Member, "Expression Value") <> "" Then
            Item = SqsIdent(Member.Property("Expression Value").AsString, Options, Context)
        End If
        If Item <> "" Then
            Set TypeColumn = SqsRef(Member, "Type Column")
            If Not TypeColumn Is Nothing Then Item = Item & " TYPE COLUMN " & SqsIdent(TypeColumn.Name, Options, Context)
            If GlobalNamespacePropText(Member, "Language") <> "" Then Item = Item & " LANGUAGE " & Member.Property("Language").AsString
            Members = SqsAppendLine(Members, Item)
        End If
    Next
    If Members = "" Then Exit Sub
    Text = "CREATE FULLTEXT INDEX ON " & SqsName(Table, Options, Context) & vbCrLf & "(" & vbCrLf & Members & vbCrLf & ")"
    Set KeyIndex = SqsRef(Obj, "Key Index")
    If Not KeyIndex Is Nothing Then
        Text = Text & vbCrLf & vbTab & "KEY INDEX " & SqsIdent(KeyIndex.Name, Options, Context)
        Set Catalog = SqsRef(Obj, "Catalog")
        If Not Catalog Is Nothing Then Text = Text & vbCrLf & vbTab & "ON " & SqsIdent(Catalog.Name, Options, Context)
    End If
    If GlobalNamespacePropText(Obj, "Change Tracking") <> "" Then
        Text = Text & vbCrLf & vbTab & "WITH CHANGE_TRACKING " & UCase(Obj.Property("Change Tracking").AsString)
        If GlobalNamespacePropBool(Obj, "No Population", False) Then Text = Text & ", NO POPULATION"
    End If
    Document.Write SqsHeader("---", "CREATE FULLTEXT INDEX", Obj.Name, Options)
    Document.Write Text & Delim(Options)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function SqsAppendLine(Body, Line)
    SqsAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then SqsAppendLine = Body & "," & vbCrLf
    SqsAppendLine = SqsAppendLine & vbTab & Line
End Function
