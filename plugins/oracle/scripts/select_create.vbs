' Select, Create Script: one SELECT of a view: its columns, its FROM list and
' its WHERE, CONNECT BY, GROUP BY, HAVING and ORDER BY texts.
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
            If Column.Name <> "" And Column.Name <> GlobalNamespacePropText(Column, "SQL DDL") Then Columns = Columns & " " & OraIdent(Column.Name, Options, Context)
        Next
        Text = Text & Columns
    End If
    Froms = ""
    For Each From In Obj.Children("Select From")
        If Froms <> "" Then Froms = Froms & "," & vbCrLf
        Set Parent = OraRef(From, "Parent Table")
        If Parent Is Nothing Then
            Froms = Froms & vbTab & GlobalNamespacePropText(From, "Parent Table Name")
        Else
            Froms = Froms & vbTab & OraName(Parent, Options, Context)
            If Not GlobalNamespacePropBool(From, "System Generated Name", False) Then Froms = Froms & " " & OraIdent(From.Name, Options, Context)
        End If
    Next
    Text = Text & vbCrLf & "FROM" & vbCrLf & Froms
    For Each Words In Array("Where|WHERE", "Connect By|CONNECT BY", "Group By|GROUP BY", "Having|HAVING", "Order By|ORDER BY")
        For Each Part In Obj.Children(Split(Words, "|")(0))
            Text = Text & vbCrLf & Split(Words, "|")(1) & vbCrLf & vbTab & GlobalNamespacePropText(Part, "SQL DDL")
        Next
    Next
    Document.Write Text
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
