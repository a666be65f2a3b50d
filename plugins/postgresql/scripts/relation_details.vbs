' Relation, Details Script: [CONSTRAINT <name>] FOREIGN KEY (<columns>)
' REFERENCES <parent> (<columns>) with its match type, rules and state.
' Nothing unless the relation, its parent table and key are generated and
' one of its members pairs two generated columns.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim ParentTable, ParentKey, Member, Child, Parent, ChildColumns, ParentColumns, Text, State, Match, QuoteNames
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set ParentTable = PgRef(Obj, "Parent Table")
    Set ParentKey = PgRef(Obj, "Parent Key")
    If ParentTable Is Nothing Or ParentKey Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(ParentTable, "Generate", True) Then Exit Sub
    If Not GlobalNamespacePropBool(ParentKey, "Generate", True) Then Exit Sub
    QuoteNames = GlobalNamespaceOption(Options, "Quote Names")
    ChildColumns = ""
    ParentColumns = ""
    For Each Member In Obj.Children("Member")
        Set Child = PgRef(Member, "Child Column")
        Set Parent = PgRef(Member, "Parent Column")
        If Not Child Is Nothing And Not Parent Is Nothing Then
            If GlobalNamespacePropBool(Child, "Generate", True) And GlobalNamespacePropBool(Parent, "Generate", True) Then
                If ChildColumns <> "" Then
                    ChildColumns = ChildColumns & ", "
                    ParentColumns = ParentColumns & ", "
                End If
                ChildColumns = ChildColumns & PgIdent(Child.Name, QuoteNames, Context)
                ParentColumns = ParentColumns & PgIdent(Parent.Name, QuoteNames, Context)
            End If
        End If
    Next
    If ChildColumns = "" Then Exit Sub
    Text = ""
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GenerateName(Obj) Then Text = "CONSTRAINT " & PgIdent(Obj.Name, QuoteNames, Context) & " "
    Text = Text & "FOREIGN KEY (" & ChildColumns & ")" & vbCrLf & vbTab & vbTab & "REFERENCES " & PgName(ParentTable, Options, QuoteNames, Context) & " (" & ParentColumns & ")"
    Match = UCase(GlobalNamespacePropText(Obj, "Match Type"))
    If Match = "MATCH PARTIAL" Then
        ' The server refuses MATCH PARTIAL (it does not implement it). MATCH
        ' SIMPLE is the rule it has that refuses no row the model allows; it
        ' leaves unchecked a row whose key is partly null, so the script says
        ' so, and the run reports it.
        Text = Text & vbCrLf & vbTab & vbTab & "-- WARNING: PostgreSQL has no MATCH PARTIAL; " & CommentText(Obj.Name) & " is MATCH SIMPLE, which does not check a key that is partly null" & vbCrLf & vbTab & vbTab & "MATCH SIMPLE"
    ElseIf Match <> "" Then
        Text = Text & vbCrLf & vbTab & vbTab & Match
    End If
    If GlobalNamespacePropText(Obj, "Delete Rule") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & "ON DELETE " & UCase(Obj.Property("Delete Rule").AsString)
    If GlobalNamespacePropText(Obj, "Update Rule") <> "" Then Text = Text & vbCrLf & vbTab & vbTab & "ON UPDATE " & UCase(Obj.Property("Update Rule").AsString)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, QuoteNames, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, QuoteNames, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, QuoteNames, Context) & "." & PgName
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function
