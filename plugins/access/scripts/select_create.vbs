' Select, Create Script: one SELECT of a view: its columns, its FROM list and
' its WHERE, GROUP BY, HAVING and ORDER BY texts.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Froms, From, Parent, Part, Words, Expression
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
            Expression = GlobalNamespacePropText(Column, "SQL DDL")
            If Columns <> "" Then Columns = Columns & "," & vbCrLf
            Columns = Columns & vbTab & Expression
            If Column.Name <> "" And Column.Name <> GlobalNamespacePropText(Column, "SQL DDL") Then Columns = Columns & " AS """ & Replace(Column.Name, """", """""") & """"
        Next
        Text = Text & Columns
    End If
    Froms = ""
    For Each From In Obj.Children("Select From")
        If Froms <> "" Then Froms = Froms & "," & vbCrLf
        Set Parent = AccRef(From, "Parent Table")
        If Parent Is Nothing Then
            Froms = Froms & vbTab & GlobalNamespacePropText(From, "Parent Table Name")
        Else
            Froms = Froms & vbTab & AccName(Parent, Options, Context)
            If Not GlobalNamespacePropBool(From, "System Generated Name", False) Then Froms = Froms & " " & AccIdent(From.Name, Options, Context)
        End If
    Next
    If Froms <> "" Then Text = Text & vbCrLf & "FROM" & vbCrLf & Froms
    For Each Words In Array("Where|WHERE", "Group By|GROUP BY", "Having|HAVING", "Order By|ORDER BY")
        For Each Part In Obj.Children(Split(Words, "|")(0))
            Text = Text & vbCrLf & Split(Words, "|")(1) & vbCrLf & GlobalNamespacePropText(Part, "SQL DDL")
        Next
    Next
    Document.Write Text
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function AccName(Obj, Options, Context)
    Dim Schema
    AccName = AccIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then AccName = AccIdent(Schema, Options, Context) & "." & AccName
End Function

' The object a reference property names; Nothing when it names none.
Function AccRef(Obj, PropName)
    Set AccRef = Nothing
    If Obj.HasProperty(PropName) Then Set AccRef = Obj.Property(PropName).AsObject
End Function
