' Key Constraint, Details Script: [CONSTRAINT <name>] PRIMARY KEY or UNIQUE
' with the key's generated columns, the parameters of its index and its
' state. Nothing for a key that is not generated or has no generated column.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Columns, Item, Column, Text, Index, State, QuoteNames
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not Obj.HasProperty("Columns") Then Exit Sub
    QuoteNames = GlobalNamespaceOption(Options, "Quote Names")
    Columns = ""
    For Each Item In Obj.Property("Columns").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Columns <> "" Then Columns = Columns & ", "
                Columns = Columns & PgIdent(Column.Name, QuoteNames, Context)
            End If
        End If
    Next
    If Columns = "" Then Exit Sub
    Text = ""
    If Obj.Property("Type").AsInteger = 1 Then
        If GenerateName(Obj) And GlobalNamespaceOption(Options, "Generate PK Constraint Name") Then Text = "CONSTRAINT " & PgIdent(Obj.Name, QuoteNames, Context) & " "
        Text = Text & "PRIMARY KEY ("
    Else
        If GenerateName(Obj) And GlobalNamespaceOption(Options, "Generate UK Constraint Name") Then Text = "CONSTRAINT " & PgIdent(Obj.Name, QuoteNames, Context) & " "
        Text = Text & "UNIQUE ("
    End If
    Text = Text & Columns & ")"
    Set Index = PgRef(Obj, "Index")
    If Not Index Is Nothing Then
        If GlobalNamespacePropText(Index, "Fill Factor") <> "" Then Text = Text & " " & vbCrLf & "WITH (Fillfactor=" & Index.Property("Fill Factor").AsString & ")"
        If GlobalNamespacePropText(Index, "TABLESPACE") <> "" Then Text = Text & " " & vbCrLf & "USING INDEX TABLESPACE " & PgIdent(Index.Property("TABLESPACE").AsString, QuoteNames, Context)
    End If
    State = PostgresqlConstraintState(Obj)
    If State <> "" Then Text = Text & "  " & State
    Document.Write Text
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' QuoteNames (the option "Quote Names", read once a run) asks for quoted
' names or the name needs them.
Function PgIdent(Name, QuoteNames, Context)
    If QuoteNames Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function
