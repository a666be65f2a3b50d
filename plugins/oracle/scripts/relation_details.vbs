' Relation and View Relation, Details Script: [CONSTRAINT <name> ]FOREIGN
' KEY (<child columns>) REFERENCES <parent> (<parent columns>), its delete
' rule and its state.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parent, ParentKey, Member, Child, ParentColumn, Children, Parents, Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not OraRef(Obj, "REF Column") Is Nothing Then Exit Sub
    Set Parent = OraRef(Obj, "Parent Table")
    Set ParentKey = OraRef(Obj, "Parent Key")
    If Parent Is Nothing Or ParentKey Is Nothing Then Exit Sub
    If Not GlobalNamespacePropBool(Parent, "Generate", True) Or Not GlobalNamespacePropBool(ParentKey, "Generate", True) Then Exit Sub
    Children = ""
    Parents = ""
    For Each Member In Obj.Children("Member")
        Set Child = OraRef(Member, "Child Column")
        Set ParentColumn = OraRef(Member, "Parent Column")
        If Not Child Is Nothing And Not ParentColumn Is Nothing Then
            If GlobalNamespacePropBool(Child, "Generate", True) And GlobalNamespacePropBool(ParentColumn, "Generate", True) Then
                If Children <> "" Then
                    Children = Children & ", "
                    Parents = Parents & ", "
                End If
                Children = Children & OraIdent(Child.Name, Options, Context)
                Parents = Parents & OraIdent(ParentColumn.Name, Options, Context)
            End If
        End If
    Next
    If Children = "" Then Exit Sub
    Text = ""
    If GlobalNamespaceOption(Options, "Generate FK Constraint Name") And GlobalNamespacePropBool(Obj, "Generate Name", True) Then Text = "CONSTRAINT " & OraIdent(Obj.Name, Options, Context) & " "
    Text = Text & "FOREIGN KEY (" & Children & ")" & vbCrLf & vbTab & vbTab & "REFERENCES " & OraName(Parent, Options, Context) & " (" & Parents & ")"
    Select Case UCase(GlobalNamespacePropText(Obj, "Delete Rule"))
        Case "CASCADE"
            Text = Text & " ON DELETE CASCADE"
        Case "SET NULL"
            Text = Text & " ON DELETE SET NULL"
    End Select
    Document.Write Text & OracleConstraintState(Obj)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function
