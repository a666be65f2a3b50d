' Key Constraint, Details Script: [CONSTRAINT <name>] PRIMARY KEY or UNIQUE,
' CLUSTERED or NONCLUSTERED, with the members of its index and, when asked
' for, the index's options and storage.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Index, Columns, Item, Column, Primary, Options2
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not Obj.HasProperty("Columns") Then Exit Sub
    Set Index = SqsRef(Obj, "Index")
    Columns = SqsIndexMembers(Index, ", ", True, Options, Context)
    If Columns = "" Then
        For Each Item In Obj.Property("Columns").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then
                    If Columns <> "" Then Columns = Columns & ", "
                    Columns = Columns & SqsIdent(Column.Name, Options, Context)
                End If
            End If
        Next
    End If
    If Columns = "" Then Exit Sub
    Primary = (Obj.Property("Type").AsInteger = 1)
    Text = ""
    If GenerateName(Obj) Then
        If (Primary And GlobalNamespaceOption(Options, "Generate PK Constraint Name")) Or (Not Primary And GlobalNamespaceOption(Options, "Generate UK Constraint Name")) Then Text = "CONSTRAINT " & SqsIdent(Obj.Name, Options, Context) & " "
    End If
    If Primary Then
        Text = Text & "PRIMARY KEY "
    Else
        Text = Text & "UNIQUE "
    End If
    If Not Index Is Nothing Then
        If GlobalNamespacePropBool(Index, "CLUSTERED", False) Then
            Text = Text & "CLUSTERED "
        ElseIf Primary Then
            Text = Text & "NONCLUSTERED "
        End If
    ElseIf Primary Then
        Text = Text & "NONCLUSTERED "
    End If
    Text = Text & "(" & Columns & ")"
    If Not Index Is Nothing Then
        If GlobalNamespacePropBool(Index, "Generate", True) And ((Primary And GlobalNamespaceOption(Options, "Generate PK Storage")) Or (Not Primary And GlobalNamespaceOption(Options, "Generate UK Storage"))) Then
            Options2 = Index.Evaluate("Physical Properties")
            If Options2 <> "" Then Text = Text & Replace(Options2, vbCrLf, vbCrLf & vbTab & vbTab)
        End If
    End If
    Document.Write Text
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

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The members of an index as a key or an index lists them: each the quoted
' column (or its expression), with its sort order unless left out.
Function SqsIndexMembers(Index, Separator, WithOrder, Options, Context)
    Dim Member, Column, Text, Item
    Text = ""
    If Index Is Nothing Then
        SqsIndexMembers = ""
        Exit Function
    End If
    For Each Member In Index.Children("Index Member")
        Item = ""
        Set Column = SqsRef(Member, "Column")
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then Item = SqsIdent(Column.Name, Options, Context)
        ElseIf GlobalNamespacePropText(Member, "Expression Value") <> "" Then
            Item = SqsIdent(Member.Property("Expression Value").AsString, Options, Context)
        End If
        If Item <> "" Then
            If WithOrder And GlobalNamespacePropText(Member, "Sort Order") <> "" Then Item = Item & " " & Member.Property("Sort Order").AsString
            If Text <> "" Then Text = Text & Separator
            Text = Text & Item
        End If
    Next
    SqsIndexMembers = Text
End Function
