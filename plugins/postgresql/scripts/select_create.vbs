' Select, Create Script: one SELECT of a view: its columns, its FROM list and
' its WHERE, GROUP BY, HAVING and ORDER BY texts.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Column, Expression, Froms, From, Parent, Part, Words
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
            Expression = GlobalNamespacePropText(Column, "SQL DDL")
            ' A column of a FROM item is named as its table names it.
            If Column.HasProperty("Referenced Column") Then
                Columns = Columns & vbTab & PgReference(Expression, Options, Context)
            Else
                Columns = Columns & vbTab & Expression
            End If
            If Column.Name <> "" And Column.Name <> Expression Then Columns = Columns & " AS " & PgIdent(Column.Name, Options, Context)
        Next
        Text = Text & Columns
    End If
    Froms = ""
    For Each From In Obj.Children("Select From")
        If Froms <> "" Then Froms = Froms & "," & vbCrLf
        Set Parent = PgRef(From, "Parent Table")
        If Parent Is Nothing Then
            Froms = Froms & vbTab & GlobalNamespacePropText(From, "Parent Table Name")
        Else
            Froms = Froms & vbTab & PgName(Parent, Options, Context)
            If Not GlobalNamespacePropBool(From, "System Generated Name", False) Then Froms = Froms & " " & PgIdent(From.Name, Options, Context)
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
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

' A reference of names joined by "." (each plain or in double quotes, a
' quote inside doubled) with each name written as PgIdent writes it, so that
' the server reads the names the tables' statements made; any other text as
' it stands.
Function PgReference(Text, Options, Context)
    Dim At, Part, Written, Index, Character
    PgReference = Text
    Written = ""
    At = 1
    Do
        Part = ""
        If Mid(Text, At, 1) = """" Then
            At = At + 1
            Do
                If At > Len(Text) Then Exit Function
                If Mid(Text, At, 1) = """" Then
                    If Mid(Text, At + 1, 1) <> """" Then Exit Do
                    At = At + 1
                End If
                Part = Part & Mid(Text, At, 1)
                At = At + 1
            Loop
            At = At + 1
        Else
            Do While At <= Len(Text)
                If Mid(Text, At, 1) = "." Then Exit Do
                Part = Part & Mid(Text, At, 1)
                At = At + 1
            Loop
            If Part = "" Then Exit Function
            For Index = 1 To Len(Part)
                Character = Mid(Part, Index, 1)
                If InStr("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$", UCase(Character)) = 0 And AscW(Character) >= 0 And AscW(Character) < 128 Then Exit Function
            Next
        End If
        If Written <> "" Then Written = Written & "."
        Written = Written & PgIdent(Part, Options, Context)
        If At > Len(Text) Then Exit Do
        If Mid(Text, At, 1) <> "." Then Exit Function
        At = At + 1
    Loop
    PgReference = Written
End Function
