' Select and Common Table Expression, Create Script: one SELECT of a view:
' its columns, its FROM list and its WHERE, GROUP BY, HAVING and ORDER BY
' texts.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Froms, From, Parent, Part, Words
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = "SELECT"
    If Obj.HasProperty("Distinct") Then
        If Obj.Property("Distinct").AsBoolean Then
            Text = Text & " DISTINCT"
        Else
            Text = Text & " ALL"
        End If
    End If
    Text = Text & vbCrLf
    If GlobalNamespacePropBool(Obj, "Select Is Star", False) Then
        Text = Text & vbTab & "*"
    Else
        Columns = ""
        For Each Column In Obj.Children("Expression Column")
            If Columns <> "" Then Columns = Columns & "," & vbCrLf
            Columns = Columns & vbTab & GlobalNamespacePropText(Column, "SQL DDL")
            If Column.Name <> "" And Column.Name <> GlobalNamespacePropText(Column, "SQL DDL") Then Columns = Columns & " AS " & Db2Ident(Column.Name, Options, Context)
        Next
        Text = Text & Columns
    End If
    Froms = ""
    For Each From In Obj.Children("Select From")
        If Froms <> "" Then Froms = Froms & "," & vbCrLf
        Set Parent = Db2Ref(From, "Parent Table")
        If Parent Is Nothing Then
            Froms = Froms & vbTab & GlobalNamespacePropText(From, "Parent Table Name")
        Else
            Froms = Froms & vbTab & Db2Name(Parent, Options, Context)
            If Not GlobalNamespacePropBool(From, "System Generated Name", False) Then Froms = Froms & " " & Db2Ident(From.Name, Options, Context)
        End If
    Next
    Text = Text & vbCrLf & "FROM" & vbCrLf & Froms
    For Each Words In Array("Where|WHERE", "Group By|GROUP BY", "Having|HAVING", "Order By|ORDER BY")
        For Each Part In Obj.Children(Split(Words, "|")(0))
            Text = Text & vbCrLf & Split(Words, "|")(1) & vbCrLf & GlobalNamespacePropText(Part, "SQL DDL")
        Next
    Next
    Document.Write Text
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function
