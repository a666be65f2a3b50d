' Key Constraint, Details Script: [CONSTRAINT [<name>]] PRIMARY KEY or UNIQUE
' KEY [<index>] with the key's generated columns. Nothing for a key that is
' not generated or has no generated column.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Columns, Item, Column, Text, Index, Primary
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not Obj.HasProperty("Columns") Then Exit Sub
    Columns = ""
    For Each Item In Obj.Property("Columns").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Columns <> "" Then Columns = Columns & ", "
                Columns = Columns & MyIdent(Column.Name, Options, Context)
            End If
        End If
    Next
    If Columns = "" Then Exit Sub
    Primary = (Obj.Property("Type").AsInteger = 1)
    Text = ""
    If GenerateName(Obj) Then
        If Primary And GlobalNamespaceOption(Options, "Generate PK Constraint Name") Then Text = "CONSTRAINT "
        If Not Primary And GlobalNamespaceOption(Options, "Generate UK Constraint Name") Then Text = "CONSTRAINT " & MyIdent(Obj.Name, Options, Context) & " "
    End If
    If Primary Then
        Text = Text & "PRIMARY KEY ("
    Else
        Text = Text & "UNIQUE KEY "
        Set Index = MyRef(Obj, "Index")
        If Not Index Is Nothing Then
            If GenerateName(Index) Then Text = Text & MyIdent(Index.Name, Options, Context) & " "
        End If
        Text = Text & "("
    End If
    Document.Write Text & Columns & ")"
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

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function
